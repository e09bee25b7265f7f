// The catalogue of outside MIDI devices. A manufacturer's position is its Manufacturer_ID and a model's
// position in its manufacturer's Model list is its Model_ID; both numbers are stored in configuration
// files and in the unit, so entries may only ever be appended.
#pragma once

#include "app/Records.h"

#include <QList>
#include <QString>

namespace Catalogue {

// Builds the whole catalogue. Both generic models share the lists of `standard` (the same objects).
RefList<Manufacturer> Build(const Default_CC_Names& standard);

// The model at (manufacturer, model) of `catalogue`, or nullptr when either number lies outside it
// (numbers read from a damaged file or an unknown unit).
Ref<::Model> Find_Model(const RefList<Manufacturer>& catalogue, int manufacturer_id, int model_id);

// The banks a device can be given: "Lowest Bank No:" offers 0 to 119.
constexpr int Bank_Numbers = 120;

// The lowest bank number a device of `model` takes with the model: the model's, or 0 where it lies
// beyond the banks a device can be given.
byte Lowest_Bank_Of(const ::Model& model);

// One row of an expression pedal's controller list.
struct Pedal_CC_Row {
    QString text;  // "7 - Volume" for a continuous controller, "(64 - Damper Pedal 1)" otherwise
    int cc = 0;    // the row's tag
};

// The controller rows an expression pedal offers for a device of `model`: one per named controller,
// in rising controller order. A null model gives the generic list of the catalogue (manufacturer 0,
// model 0), which is what a pedal whose target device is missing falls back to.
QList<Pedal_CC_Row> Pedal_CC_Rows(const RefList<Manufacturer>& catalogue, const Ref<::Model>& model);

} // namespace Catalogue

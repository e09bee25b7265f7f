// Linked into every test executable (CMakeLists.txt): the dialog seam counts repeated default answers
// within the test function and data row running, so a table whose rows each ask one question a few
// times never adds up to a loop, whether or not the test clears the seam between them.
#include "platform/Dialogs.h"

#include <QString>
#include <QTest>

namespace {
const bool scoped = [] {
    Platform::Seam::Set_Count_Scope([] {
        return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/')
               + QString::fromLatin1(QTest::currentDataTag());
    });
    return true;
}();
}  // namespace

#!/usr/bin/env python3
"""Writes the layout records of the Advanced Settings window's MIDI Mapping page.

The grid of eight unit columns by ten preset rows repeats one placement rule per kind of control,
with a handful of instances that depart from it and keyboard orders that follow no formula. Those
rules, exceptions and tables live here; the JSON files under resources/layouts/ are this script's
output and are committed. Run it by hand after changing a table:

    python3 tools/layouts/midi_mapping.py

Creation order matters where controls overlap (a later sibling lies in front). In each data placard
the row stripes come first, then the tap-tempo canvases, then the cells of the odd rows, so a shown
tap block never covers its unit's pre-delay cell in row 3; the canvases stay clickable for their radio
buttons.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "layouts"))

PAGE = 3                      # MIDI Mapping is page 3 of TabPanel_Main, counted from 1
ROWS = range(10)
EVEN_ROWS = (0, 2, 4, 6, 8)
ODD_ROWS = (1, 3, 5, 7, 9)


def row_top(r):
    return 310 + 20 * r


def ref(name, index=None):
    return name if index is None else f"{name}${index}"


def rec(kind, name, index=None, parent=None, geom=None, **props):
    r = {"Kind": kind, "Name": name}
    if index is not None:
        r["Index"] = index
    if parent is not None:
        r["Parent"] = parent
        if parent == "TabPanel_Main":
            r["Page"] = PAGE
    if geom is not None:
        r["Left"], r["Top"], r["Width"], r["Height"] = geom
    r.update(props)
    return r


CHANNELS_OMNI = ["Omni"] + [str(n) for n in range(1, 17)]
PAGES_A = ["00-09", "10-19", "20-29", "30-39", "40-49", "50-59", "60-69", "70-79", "80-89", "90-99",
           "100-109", "110-119", "120-127"]
PAGES_B = ["01-10", "11-20", "21-30", "31-40", "41-50", "51-60", "61-70", "71-80", "81-90", "91-100",
           "101-110", "111-120", "121-128"]
NUMBERING = ["0-127", "1-128"]
FUNCTIONS = ["Disabled", "Program Numbers (128)", "Program Numbers (> 128)", "Control Changes",
             "Convert incoming CC", "Send Tap Tempo"]
TX_CHANNELS = [str(n) for n in range(1, 17)]

CELL_EVENTS_PC = ["GotFocus", "KeyDown", "TextChange", "LostFocus"]
CELL_EVENTS_CC = ["LostFocus", "TextChange", "GotFocus", "KeyDown"]
NAME_FIELD_EVENTS = ["TextChange", "GotFocus", "LostFocus", "KeyDown"]

# ---------------------------------------------------------------------------------------------
# Left panel


def left_panel():
    out = []
    out.append(rec("radio_button", "PC_Table_Enable_RadioButton", 0, "TabPanel_Main", (32, 51, 100, 20),
                   TabIndex=0, Caption="Enabled", Value=True, Events=["Action"]))
    out.append(rec("radio_button", "PC_Table_Enable_RadioButton", 1, "TabPanel_Main", (137, 51, 100, 20),
                   TabIndex=1, Caption="Disabled", Events=["Action"]))
    out.append(rec("bevel_button", "PC_Btn_Update_Zubrak", None, "TabPanel_Main", (406, 50, 190, 22),
                   TabIndex=5, Caption="Update PNR | JWF | Zubrak", TextSize=12, ButtonType=0,
                   Events=["Action"]))
    out.append(rec("group_box", "PC_Group_Box_Main", None, "TabPanel_Main", (19, 79, 152, 450),
                   TabIndex=2, Caption=""))
    out.append(rec("placard", "PC_Placard_Top_Main", None, "PC_Group_Box_Main", (31, 92, 140, 51), TabIndex=0))
    out.append(rec("label", "PC_Text_ControlledUnit_Main", None, "PC_Placard_Top_Main", (39, 107, 112, 20),
                   Text="Controlled Unit:", Bold=True, TextAlign=1))
    mid = "PC_Placard_Middle_Main"
    out.append(rec("placard", mid, None, "PC_Group_Box_Main", (31, 165, 140, 124), TabIndex=1))
    out.append(rec("label", "PC_Text_RXCh_Main", None, mid, (39, 169, 120, 20), Text="MIDI RX Channel"))
    out.append(rec("label", "PC_Text_RXCh2_Main", None, mid, (39, 215, 38, 20), Text="PC:"))
    out.append(rec("popup_menu", "PC_RXCH_Main", None, mid, (81, 214, 80, 20), TabIndex=0,
                   Items=CHANNELS_OMNI, ListIndex=0, Events=["Change"]))
    out.append(rec("label", "PC_Text_Page_Main", None, mid, (39, 238, 38, 20), Text="Page:"))
    out.append(rec("popup_menu", "PC_Show_PageA_Main", None, mid, (81, 237, 80, 20), TabIndex=1,
                   Items=PAGES_A, ListIndex=0, Events=["Change"]))
    out.append(rec("popup_menu", "PC_Show_PageB_Main", None, mid, (80, 237, 81, 20), TabIndex=2,
                   Items=PAGES_B, ListIndex=0, Visible=False, Events=["Change"]))
    out.append(rec("label", "PC_Text_Show_Main", None, mid, (39, 261, 38, 20), Text="Show:"))
    out.append(rec("popup_menu", "PC_Show_0_127_Main", None, mid, (81, 260, 80, 20), TabIndex=3,
                   Items=NUMBERING, ListIndex=0, Events=["Change"]))
    bottom = "PC_Placard_Bottom_Main"
    out.append(rec("placard", bottom, None, "PC_Group_Box_Main", (31, 288, 140, 228), TabIndex=2))

    def number_label(r, parent):
        return rec("label", "PC_DynamicText_No_Main", r, parent, (131, row_top(r), 30, 20),
                   Text=str(r), Bold=True, TextAlign=1)

    for r in ODD_ROWS:
        out.append(number_label(r, bottom))
    out.append(rec("label", "PC_Text_PresetName_Main", None, bottom, (39, 289, 90, 20),
                   Text="Preset Name:", Bold=True))
    for r in ROWS:
        out.append(rec("text_field", "PC_Text_Preset_Name", r, bottom, (39, row_top(r), 89, 20), TabIndex=r,
                       Text="", LimitText=16, Border=True, BackColor="FFFFFF", TextColor="000000",
                       Events=NAME_FIELD_EVENTS))
    # The number stripes' names do not follow the rows; row 8's stripe is hidden on the last page.
    for name, r in (("PC_Rectangle2", 2), ("PC_Rectangle3", 4), ("PC_Rectangle1", 0),
                    ("PC_Rectangle31", 6), ("PC_Rectangle5", 8)):
        out.append(rec("rectangle", name, None, bottom, (128, row_top(r), 42, 20),
                       FillColor="D1D1D1", BorderWidth=0))
        out.append(number_label(r, name))
    return out


# ---------------------------------------------------------------------------------------------
# Header blocks (unit settings above the grid)

# Keyboard order on the header placards, per control kind and unit. Units 1-4 run by kind, units
# 5-8 unit by unit; neither follows one formula across the page.
HEADER_TABS = {
    # kind:           units 0-3 (slot 0's numbering list lies on the group box)   units 4-7
    "PC_Text_Unit":     ([0, 1, 2, 3],     [0, 12, 18, 25]),
    "PC_Function":      ([4, 5, 6, 7],     [1, 11, 17, 24]),
    "PC_Canvas_Bank":   ([8, 9, 10, 11],   [6, 7, 20, 26]),
    "PC_Show_0_127":    ([2, 12, 13, 14],  [3, 8, 14, 21]),
    "PC_Text_CC_No":    ([15, 16, 17, 18], [4, 10, 16, 23]),
    "PC_Convert_CC_No": ([19, 20, 21, 22], [5, 9, 15, 22]),
    "PC_OutXLR":        ([23, 24, 25, 26], [2, 13, 19, 27]),
}

# Instances whose left edge departs from the column rule.
HEADER_X_EXCEPTIONS = {
    ("PC_Text_CC_No", 5): 675,
    ("PC_Text_TXCh", 5): 677,
    ("PC_Show_0_127", 4): 575,
    ("PC_Show_0_127", 5): 677,
}


def hx(name, u, base):
    return HEADER_X_EXCEPTIONS.get((name, u), base + 100 * u)


def header_tab(name, u):
    low, high = HEADER_TABS[name]
    return low[u] if u < 4 else high[u - 4]


def canvas_outputs(u):
    """The "To:" caption and the Out A / Out B boxes of a unit's channel block."""
    canvas = ref("PC_Canvas_Bank", u)
    return [
        rec("label", "PC_Text_To", u, canvas, (hx("PC_Text_To", u, 176), 215, 25, 20), Text="To:"),
        rec("check_box", "PC_OutA", u, canvas, (hx("PC_OutA", u, 200), 215, 64, 20), TabIndex=4,
            Caption="Out A", Value=True, Events=["Action"]),
        rec("check_box", "PC_OutB", u, canvas, (hx("PC_OutB", u, 200), 236, 64, 20), TabIndex=5,
            Caption="Out B", Value=True, Events=["Action"]),
    ]


def numbering_list(u, parent):
    return rec("popup_menu", "PC_Show_0_127", u, parent, (hx("PC_Show_0_127", u, 177 if u < 4 else 176), 260, 88, 20),
               TabIndex=header_tab("PC_Show_0_127", u), Items=NUMBERING, ListIndex=0, Events=["Change"])


def header_block(u):
    """One unit's header block; for unit 1 without its outputs and numbering (made at the end)."""
    placard = ref("PC_Placard_Bank", 0 if u < 4 else 4)
    canvas = ref("PC_Canvas_Bank", u)
    out = [
        rec("text_area", "PC_Text_Unit", u, placard, (hx("PC_Text_Unit", u, 176), 99, 89, 38),
            TabIndex=header_tab("PC_Text_Unit", u), Text="", Border=True, Events=["TextChange"]),
        rec("popup_menu", "PC_Function", u, placard, (hx("PC_Function", u, 176), 143, 88, 20),
            TabIndex=header_tab("PC_Function", u), Items=FUNCTIONS, ListIndex=1, Events=["Change"]),
        rec("canvas", "PC_Canvas_Bank", u, placard, (hx("PC_Canvas_Bank", u, 171), 169, 99, 90),
            TabIndex=header_tab("PC_Canvas_Bank", u), AcceptFocus=False),
        rec("label", "PC_Text_TXCh", u, canvas, (hx("PC_Text_TXCh", u, 176), 169, 92, 20), Text="Send on MIDI"),
        rec("label", "PC_Text_TXCh2", u, canvas, (hx("PC_Text_TXCh2", u, 175), 191, 26, 20), Text="CH:"),
        rec("popup_menu", "PC_TX_CH", u, canvas, (hx("PC_TX_CH", u, 200), 190, 64, 19), TabIndex=2,
            Items=TX_CHANNELS, ListIndex=u, Events=["Change", "MouseEnter"]),
    ]
    if u != 0:
        out += canvas_outputs(u)
    # The controller pair and the XLR box lie beside the channel block, in front of it.
    convert_items = [str(n) for n in range(120 if u == 0 else 121)]
    out += [
        rec("label", "PC_Text_CC_No", u, placard, (hx("PC_Text_CC_No", u, 176), 169, 25, 20),
            Text="No.", Visible=False),
        rec("popup_menu", "PC_Convert_CC_No", u, placard, (hx("PC_Convert_CC_No", u, 200), 168, 64, 20),
            TabIndex=header_tab("PC_Convert_CC_No", u), Items=convert_items, ListIndex=7, Visible=False,
            Events=["Change", "GotFocus"]),
        rec("check_box", "PC_OutXLR", u, placard, (hx("PC_OutXLR", u, 200), 257, 58, 20),
            TabIndex=header_tab("PC_OutXLR", u), Caption="XLR", Value=False, Visible=False, Events=["Action"]),
    ]
    if u != 0:
        out.append(numbering_list(u, placard))
    return out


# ---------------------------------------------------------------------------------------------
# Data area: captions, stripes, cells, tap blocks

# Stripes of the even rows: (name, fill, keyboard order) by row, per group.
STRIPES = {
    0: {0: ("PC_Rectangle6", "D0D0D0", 19), 2: ("PC_Rectangle7", "D0D0D0", 18), 4: ("PC_Rectangle8", "D0D0D0", 20),
        6: ("PC_Rectangle9", "D0D0D0", 21), 8: ("PC_Rectangle10", "D0D0D0", 22)},
    4: {0: ("PC_Rectangle11", "D1D1D1", 0), 2: ("PC_Rectangle12", "D1D1D1", 2), 4: ("PC_Rectangle13", "D2D2D2", 3),
        6: ("PC_Rectangle14", "D1D1D1", 4), 8: ("PC_Rectangle15", "D0D0D0", 1)},
}
STRIPE_WIDTH = {0: 401, 4: 399}
STRIPE_EDGES = {0: "DDDDDD", 4: "000000"}

# Keyboard orders of the odd-row cells (children of the data placard): by row, units in order.
ODD_CC_TABS = {
    1: [13, 33, 46, 61, 14, 16, 18, 20],
    3: [14, 31, 45, 62, 11, 9, 7, 5],
    5: [15, 29, 44, 63, 49, 43, 37, 31],
    7: [16, 27, 43, 65, 48, 42, 36, 30],
    9: [17, 25, 42, 64, 47, 41, 35, 29],
}
ODD_SCALE_TABS = {
    1: [8, 39, 53, 70, 72, 67, 62, 57],
    3: [9, 38, 52, 69, 71, 66, 61, 56],
    5: [10, 37, 51, 68, 70, 65, 60, 55],
    7: [11, 36, 50, 67, 69, 64, 59, 54],
    9: [12, 35, 49, 66, 68, 63, 58, 53],
}
CAPTION_TABS = {  # (PC_Text_No, PC_Text_Value) by unit
    0: (0, 1), 1: (23, 24), 2: (48, 47), 3: (59, 60),
    4: (28, 27), 5: (26, 25), 6: (24, 23), 7: (22, 21),
}
CAPTION_X_EXCEPTIONS = {("PC_Text_Value", 3): 521}
TAP_CANVAS_TABS = {0: 74, 1: 75, 2: 76, 3: 77, 4: 76, 5: 75, 6: 74, 7: 73}


def even_cc_tab(u):
    return 3 * (u + 1) if u < 4 else 14 - 2 * u


def even_scale_tab(u, r):
    if u < 4:
        return 2 + 3 * u
    if r == 2 and u in (4, 5):
        return {4: 10, 5: 11}[u]
    return 15 - u


def cell_parent(group, r):
    return STRIPES[group][r][0] if r % 2 == 0 else ref("PC_Placard_Bank_Data", group)


def grid_cell(u, r):
    """Program cell, scale check box and value cell of one grid place; the value cell lies in front."""
    i = 8 * r + u
    group = 0 if u < 4 else 4
    parent = cell_parent(group, r)
    top = row_top(r)
    even = r % 2 == 0
    field = dict(LimitText=3, Alignment=3, Border=True, BackColor="FFFFFF", TextColor="000000")
    pc = rec("text_field", "PC_Values", i, parent, (182 + 100 * u, top, 36, 20), TabIndex=10 * u + r,
             Text=str(r), **field, Events=CELL_EVENTS_PC)
    # Unit 1's program cells take any character ("T" for tap); the others digits only.
    if u != 0:
        pc["Mask"] = "###"
    scale = rec("check_box", "PC_CC_Scale_Flag", i, parent, (235 + 100 * u, top, 23, 20),
                TabIndex=even_scale_tab(u, r) if even else ODD_SCALE_TABS[r][u], Caption="", Value=False,
                Visible=False, Events=["Action", "MouseDown"])
    cc = rec("text_field", "CC_Values", i, parent, (226 + 100 * u, top, 36, 20),
             TabIndex=even_cc_tab(u) if even else ODD_CC_TABS[r][u], Text="0", Mask="###", **field,
             Visible=False, Events=CELL_EVENTS_CC)
    return [pc, scale, cc]


def captions(units):
    out = []
    for u in units:
        data = ref("PC_Placard_Bank_Data", 0 if u < 4 else 4)
        no_tab, value_tab = CAPTION_TABS[u]
        # The value caption first: the program caption overlaps it by two pixels and lies in front.
        out.append(rec("label", "PC_Text_Value", u, data,
                       (CAPTION_X_EXCEPTIONS.get(("PC_Text_Value", u), 222 + 100 * u), 289, 43, 20),
                       TabIndex=value_tab, Text="Value", TextAlign=1, Visible=False, Events=["MouseDown"]))
        out.append(rec("label", "PC_Text_No", u, data, (182 + 100 * u, 289, 42, 20), TabIndex=no_tab,
                       Text="Prog #", TextAlign=0, Events=["MouseDown"]))
    return out


def stripes(group):
    out = []
    for r in EVEN_ROWS:
        name, fill, tab = STRIPES[group][r]
        out.append(rec("rectangle", name, None, ref("PC_Placard_Bank_Data", group),
                       (170 + 100 * group, row_top(r), STRIPE_WIDTH[group], 20), TabIndex=tab, FillColor=fill,
                       BorderWidth=0, TopLeftColor=STRIPE_EDGES[group], BottomRightColor=STRIPE_EDGES[group]))
    return out


def tap_block(u):
    data = ref("PC_Placard_Bank_Data", 0 if u < 4 else 4)
    canvas = ref("PC_Canvas_Tap_Features", u)
    x = 183 + 100 * u
    return [
        rec("canvas", "PC_Canvas_Tap_Features", u, data, (x, 328, 40, 132), TabIndex=TAP_CANVAS_TABS[u],
            AcceptFocus=False, Visible=False),
        rec("label", "PC_StaticText_Pre_Delay", u, canvas, (x, 334, 40, 32), TabIndex=0, Text="Pre \rDelay",
            Multiline=True, TextAlign=0),
        rec("radio_button", "PC_TapTempo_momentary", u, canvas, (x, 410, 39, 20), TabIndex=1, Caption="m.",
            Value=False, Events=["Action"]),
        rec("radio_button", "PC_TapTempo_latching", u, canvas, (x, 430, 39, 20), TabIndex=2, Caption="la.",
            Value=False, Events=["Action"]),
    ]


def column_line(name, x, group_box):
    return rec("line", name, None, group_box, X1=x, Y1=92, X2=x, Y2=514, BorderWidth=1, LineColor="D8D8D8")


def slot_group(group):
    """The group box of units group..group+3 with everything on it."""
    units = range(group, group + 4)
    box = "PC_Group_Box_1" if group == 0 else "PC_Group_Box_2"
    out = [rec("group_box", box, None, "TabPanel_Main",
               (170, 79, 401, 450) if group == 0 else (570, 79, 413, 450),
               TabIndex=3 if group == 0 else 4, Caption="")]
    out.append(rec("placard", "PC_Placard_Bank", group, box, (170 + 100 * group, 92, 401, 197),
                   TabIndex=1 if group == 0 else 3, Value=0))
    for u in units:
        out += header_block(u)
    out.append(rec("placard", "PC_Placard_Bank_Data", group, box, (170 + 100 * group, 288, 401, 228),
                   TabIndex=0 if group == 0 else 2, Value=0))
    out += captions(units)
    out += stripes(group)
    for r in EVEN_ROWS:
        for u in units:
            out += grid_cell(u, r)
    for u in units:
        out += tap_block(u)
    for r in ODD_ROWS:
        for u in units:
            out += grid_cell(u, r)
    if group == 0:
        # Unit 1's outputs and numbering list, then the column lines, over both placards.
        out += canvas_outputs(0)
        out.append(numbering_list(0, box))
        for k, name in enumerate(("PC_Line1", "PC_Line2", "PC_Line3"), start=1):
            out.append(column_line(name, 170 + 100 * k, box))
    else:
        for k, name in enumerate(("PC_Line4", "PC_Line5", "PC_Line6"), start=5):
            out.append(column_line(name, 170 + 100 * k, box))
    return out


# ---------------------------------------------------------------------------------------------

FILES = [
    ("advanced_midi_mapping_panel.json",
     "Advanced Settings window, MIDI Mapping page: enable switch, update button and the left panel.",
     left_panel),
    ("advanced_midi_mapping_units_5_8.json",
     "Advanced Settings window, MIDI Mapping page: group box, header blocks, grid and tap blocks of units 5-8.",
     lambda: slot_group(4)),
    ("advanced_midi_mapping_units_1_4.json",
     "Advanced Settings window, MIDI Mapping page: group box, header blocks, grid and tap blocks of units 1-4, "
     "unit 1's outputs and numbering, and the column lines.",
     lambda: slot_group(0)),
]


def render(comment, records):
    lines = ["{", f' "comment": {json.dumps(comment + " Written by tools/layouts/midi_mapping.py.")},', ' "controls": [']
    lines.append(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in records))
    lines.append(" ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for file_name, comment, make in FILES:
        path = os.path.join(OUT_DIR, file_name)
        text = render(comment, make())
        if check:
            with open(path, encoding="utf-8") as f:
                if f.read() != text:
                    stale.append(file_name)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the layout records of the Advanced Settings window's "Loops | Switching Outputs" page.

The page is regular: eight loop columns 100 pixels apart, ten preset rows 20 pixels apart, two
loop groups 400 pixels apart. This script places every control by those rules, lays the few
one-pixel departures of the design over them, and writes the records in the window's creation
order, which is also their stacking order. The window creates the page in three runs among the
other pages' controls, so there are three files:

  advanced_loops.json        frame, preset column, loops 1-4 and their half of the grid
  advanced_loops_group_b.json   loops 5-8 and their half of the grid
  advanced_loops_ia.json     the "IA:" label, made long after the column it stands in

Run from the repository root:  python3 tools/layouts/gen_advanced_loops.py
"""

import json
import os
import sys

PAGE = 1
GREY = "D0D0D0"
STRIPE_EDGE = "DDDDDD"
LINE_GREY = "D8D8D8"
CHANNELS = ["Omni"] + [str(n) for n in range(1, 17)]
PAGES_FROM_0 = ["%02d-%02d" % (10 * p, 10 * p + 9) for p in range(10)] + ["100-109", "110-119", "120-127"]
PAGES_FROM_1 = ["%02d-%02d" % (10 * p + 1, 10 * p + 10) for p in range(10)] + ["101-110", "111-120", "121-128"]
SWITCHES = [str(n) for n in range(1, 9)] + ["none"]
NAME_LIMIT = 255  # names are stored with a one-byte length


def rec(kind, name, parent, left, top, width, height, tab=None, index=None, **more):
    r = {"Kind": kind, "Name": name}
    if index is not None:
        r["Index"] = index
    r["Parent"] = parent
    r["Page"] = PAGE
    r.update({"Left": left, "Top": top, "Width": width, "Height": height})
    if tab is not None:
        r["TabIndex"] = tab
    r.update(more)
    return r


def ref(name, index):
    return "%s$%d" % (name, index)


def label(name, parent, left, top, width, height, text, tab, index=None, **more):
    return rec("label", name, parent, left, top, width, height, tab, index, Text=text, TextColor="000000", **more)


def stripe(name, parent, left, top, width, height, tab):
    return rec("rectangle", name, parent, left, top, width, height, tab, FillColor=GREY, BorderWidth=0,
               TopLeftColor=STRIPE_EDGE, BottomRightColor=STRIPE_EDGE)


# ---------------------------------------------------------------------------------------------
# Frame and preset column

def preset_column():
    out = []
    out.append(rec("bevel_button", "R_Btn_Update_Zubrak", "TabPanel_Main", 406, 50, 190, 22, 0,
                   Caption="Update PNR | JWF | Zubrak", TextSize=12, TextAlign=1, ButtonType=0,
                   Events={"Action": "R_Btn_Update_Zubrak_Action"}))
    out.append(rec("group_box", "R_Group_Box_Main", "TabPanel_Main", 19, 79, 152, 450, 1, Caption=""))
    out.append(rec("placard", "R_Placard_Top_Main", "R_Group_Box_Main", 31, 92, 140, 51, 0))
    out.append(label("R_Text_ControlledUnit_Main", "R_Placard_Top_Main", 44, 107, 107, 20, "Controlled Unit:", 0,
                     Bold=True, TextAlign=1))
    out.append(rec("placard", "R_Placard_Bottom_Main", "R_Group_Box_Main", 31, 288, 140, 228, 2))
    for n, row in enumerate(range(0, 10, 2)):
        rect = "R_Rectangle%d" % (n + 1)
        out.append(stripe(rect, "R_Placard_Bottom_Main", 128, 310 + 20 * row, 42, 20, n))
        out.append(number_label(row, rect, 0))
    out.append(label("R_Text_PresetName_Main", "R_Placard_Bottom_Main", 39, 289, 90, 20, "Preset Name:", 5, Bold=True))
    for n, row in enumerate(range(1, 10, 2)):
        out.append(number_label(row, "R_Placard_Bottom_Main", 6 + n))
    for row in range(10):
        out.append(rec("text_field", "R_Text_Preset_Name", "R_Placard_Bottom_Main", 39, 310 + 20 * row, 89, 20,
                       11 + row, row, Text="", Border=True, TextColor="000000", BackColor="FFFFFF",
                       LimitText=NAME_LIMIT,
                       Events={"TextChange": "R_Text_Preset_Name_TextChange",
                               "GotFocus": "R_Text_Preset_Name_GotFocus",
                               "LostFocus": "R_Text_Preset_Name_LostFocus"}))
    mid = "R_Placard_Middle_Main"
    out.append(rec("placard", mid, "R_Group_Box_Main", 31, 165, 140, 124, 1))
    out.append(label("R_Text_RXCh_Main", mid, 39, 169, 120, 20, "MIDI RX Channel", 0))
    out.append(rec("popup_menu", "R_RXCH_Main", mid, 81, 214, 80, 20, 1, Items=CHANNELS, ListIndex=0,
                   Events={"Change": "R_RXCH_Main_Change"}))
    out.append(label("R_Text_Page_Main", mid, 39, 238, 42, 20, "Page:", 2))
    out.append(rec("popup_menu", "R_Show_PageA_Main", mid, 81, 237, 80, 20, 3, Items=PAGES_FROM_0, ListIndex=0,
                   Events={"Change": "R_Show_PageA_Main_Change"}))
    out.append(rec("popup_menu", "R_Show_PageB_Main", mid, 80, 237, 81, 20, 4, Items=PAGES_FROM_1, ListIndex=0,
                   Visible=False, Events={"Change": "R_Show_PageB_Main_Change"}))
    out.append(label("R_Text_Show_Main", mid, 39, 261, 42, 20, "Show:", 5))
    out.append(rec("popup_menu", "R_Show_0_127_Main", mid, 81, 260, 80, 20, 6, Items=["0-127", "1-128"],
                   ListIndex=0, Events={"Change": "R_Show_0_127_Main_Change"}))
    out.append(label("R_Text_RXCh3_Main", mid, 39, 215, 34, 20, "PC:", 7))
    out.append(rec("rectangle", "R_Local_Rectangle612", mid, 33, 190, 137, 22, 8, FillColor=GREY, BorderWidth=0,
                   BorderColor="000000"))
    out.append(rec("popup_menu", "R_RXCH_SW_Main", "R_Local_Rectangle612", 81, 190, 80, 20, 0, Items=CHANNELS,
                   ListIndex=0, Events={"Change": "R_RXCH_SW_Main_Change"}))
    return out


def number_label(row, parent, tab):
    return label("R_DynamicText_No_Main", parent, 131, 310 + 20 * row, 30, 20, str(row), tab, row,
                 Bold=True, TextAlign=1)


# ---------------------------------------------------------------------------------------------
# Loop columns (upper half of each group box)

# One-pixel departures of group A from the column rule.
INVERT_LEFT = {0: 176, 2: 376}
PULSE_LEFT = {0: 176}
# The switch pop-ups: designed 44 wide at 221 in the first column and 220 in the others.
SW_NO_WIDTH = 52


def loop_controls(i):
    """The six controls of column i that stand above the switch row, keyed by role."""
    g = i // 4
    k = i % 4
    parent = ref("R_Placard_Bank", 4 * g)
    x = 100 * i
    # Tab positions: the first column of a group runs downwards, the others upwards.
    if k == 0:
        tabs = {"unit": 0, "relay": 1, "fc": 2, "sw_caption": 3, "sw": 4, "name": 5, "invert": 6, "pulse": 7}
    else:
        b = 8 * k
        tabs = {"pulse": b, "invert": b + 1, "name": b + 2, "sw": b + 3, "sw_caption": b + 4, "fc": b + 5,
                "relay": b + 6, "unit": b + 7}
    relay = "Relay %s-%d" % ("AB"[g], k + 1)
    c = {
        "unit": rec("text_area", "R_Text_Unit", parent, 176 + x, 99, 89, 38, tabs["unit"], i, Text="",
                    Border=True, LimitText=NAME_LIMIT, Events={"TextChange": "R_Text_Unit_TextChange"}),
        "relay": label("R_Text_Relais_No", parent, 175 + x, 145, 90, 20, relay, tabs["relay"], i, Bold=True,
                       TextAlign=0),
        "fc": label("R_Text_SWNo1", parent, 176 + x, 169, 90, 20, "FootController", tabs["fc"], i),
        "name": label("R_DynamicText_Switch", parent, 176 + x, 216, 88, 20, "Switch " + "ABCDEFGH"[i],
                      tabs["name"], i),
        "invert": rec("check_box", "R_Invert_Relais", parent, INVERT_LEFT.get(i, 175 + x), 240, 88, 20,
                      tabs["invert"], i, Caption="Invert", Value=False, Visible=False,
                      Events={"Action": "R_Invert_Relais_Action"}),
        "pulse": rec("check_box", "R_Send_Puls", parent, PULSE_LEFT.get(i, 175 + x), 261, 88, 20, tabs["pulse"],
                     i, Caption="Send Pulse", Value=False, Events={"Action": "R_Send_Puls_Action"}),
    }
    switch_row = [
        label("R_Text_SWNo2", parent, 176 + x, 191, 43, 20, "Switch", tabs["sw_caption"], i),
        # Wider than designed and in smaller type, so that "none" shows whole; it starts where the Tap
        # Relay page's does, so that it ends inside its column.
        rec("popup_menu", "R_SW_No", parent, 217 + x, 190, SW_NO_WIDTH, 20, tabs["sw"], i,
            TextSize=10, Items=SWITCHES, ListIndex=i, Events={"Change": "R_SW_No_Change"}),
    ]
    return c, switch_row


def loop_columns(g):
    out = [rec("placard", "R_Placard_Bank", "R_Group_Box_%d" % (g + 1), 170 + 400 * g, 92, 401, 197,
               23 if g == 0 else 9, 4 * g)]
    rows = []
    for i in range(4 * g, 4 * g + 4):
        c, switch_row = loop_controls(i)
        order = ["unit", "relay", "fc", "name", "invert", "pulse"]
        if i % 4:
            order.reverse()
        out += [c[role] for role in order]
        rows += switch_row
    if g == 0:
        out.append(stripe("R_Rectangle61", ref("R_Placard_Bank", 0), 170, 190, 400, 22, 32))
    else:
        out.append(stripe("R_Rectangle611", ref("R_Placard_Bank", 4), 570, 190, 399, 22, 32))
    return out + rows


# ---------------------------------------------------------------------------------------------
# On/off grid (lower half of each group box)

DATA_TABS = {
    0: ["C8", "C24", "C40", "C56", "C72", "T0", "V0", "V2", "V4", "V8", "V10", "V12", "V14", "V16", "V18",
        "S10", "S9", "S8", "S7", "S6", "V6", "T1", "C9", "C25", "C41", "C57", "C73", "C10", "C26", "C42",
        "C58", "C74", "T2", "T3", "C11", "C27", "C43", "C59", "C75"],
    4: ["T4", "C12", "C28", "C44", "C60", "C76", "S11", "S12", "S13", "S14", "S15", "V1", "V3", "V5", "V7",
        "V9", "V11", "V13", "V15", "V17", "V19", "C13", "C29", "C45", "C61", "C77", "T5", "C14", "C30", "C46",
        "C62", "C78", "T6", "C15", "C31", "C47", "C63", "C79", "T7"],
}


def data_tab(g, key):
    return DATA_TABS[4 * g].index(key)


def stripe_name(g, row):
    return "R_Rectangle%d" % ((6 if g == 0 else 11) + row // 2)


def check_box(i):
    row, k = divmod(i, 8)
    g = k // 4
    if row % 2 == 0:
        parent, tab = stripe_name(g, row), k % 4
    else:
        parent, tab = ref("R_Placard_Bank_Data", 4 * g), data_tab(g, "C%d" % i)
    top = 331 if i == 10 else 310 + 20 * row
    return rec("check_box", "R_OnOff", parent, 210 + 100 * k, top, 20, 20, tab, i, Caption="", Value=False,
               Events={"Action": "R_OnOff_Action"})


def canvas_with_radios(c, order=None):
    row, g = divmod(c, 2)
    out = [rec("canvas", "R_Canvas_RadioButtons", ref("R_Placard_Bank_Data", 4 * g), 199 + 400 * g, 308 + 20 * row,
               334, 21, data_tab(g, "V%d" % c), c, AcceptFocus=False, MouseTransparent=True)]
    first = 8 * row + 4 * g
    cells = order or list(range(first, first + 4))
    for tab, i in enumerate(cells):
        k = i % 8
        top = 308 if i == 3 else 309 + 20 * row
        out.append(rec("radio_button", "R_OnOff_Radio", ref("R_Canvas_RadioButtons", c), 210 + 100 * k, top, 20, 20,
                       tab, i, Caption="", Value=(k % 4 == 0), Visible=False,
                       Events={"Action": "R_OnOff_Radio_Action"}))
    return out


def caption(k):
    g = k // 4
    left = {0: 176, 1: 276}.get(k, 177 + 100 * k)
    # Every "Relay On/Off" caption is left-aligned, also the one the Tap Relay page shares.
    return label("R_Text_Relais_OnOff", ref("R_Placard_Bank_Data", 4 * g), left, 289, 89, 20, "Relay On/Off",
                 data_tab(g, "T%d" % k), k, TextAlign=0)


def stripe_with_boxes(g, row):
    out = [stripe(stripe_name(g, row), ref("R_Placard_Bank_Data", 4 * g), 170 + 400 * g, 310 + 20 * row,
                  401 if g == 0 else 399, 20, data_tab(g, "S%d" % ((6 if g == 0 else 11) + row // 2)))]
    out += [check_box(8 * row + 4 * g + k) for k in range(4)]
    return out


def grid_a():
    out = [rec("placard", "R_Placard_Bank_Data", "R_Group_Box_1", 170, 288, 401, 228, 0, 0)]
    for row in (8, 6, 4, 2, 0):
        out += stripe_with_boxes(0, row)
    out += [check_box(i) for i in (8, 24, 40, 56, 72)]
    out.append(caption(0))
    out += canvas_with_radios(0, [1, 2, 3, 0])
    for c in (4, 12, 16):
        out += canvas_with_radios(c)
    out.append(caption(1))
    out += [check_box(i) for i in (9, 25, 41, 57, 73)]
    out += [check_box(i) for i in (10, 26, 42, 58, 74)]
    out += [caption(2), caption(3)]
    out += [check_box(i) for i in (11, 27, 43, 59, 75)]
    for c in (2, 6, 10, 14, 18, 8):
        out += canvas_with_radios(c)
    return out


def grid_b():
    out = [rec("placard", "R_Placard_Bank_Data", "R_Group_Box_2", 570, 288, 401, 228, 0, 4)]
    out.append(caption(4))
    out += [check_box(i) for i in (12, 28, 44, 60, 76)]
    for row in (0, 2, 4, 6, 8):
        out += stripe_with_boxes(1, row)
    for c in (1, 5, 9, 13, 17):
        out += canvas_with_radios(c)
    out += [check_box(i) for i in (13, 29, 45, 61, 77)]
    out.append(caption(5))
    out += [check_box(i) for i in (14, 30, 46, 62, 78)]
    out.append(caption(6))
    out += [check_box(i) for i in (15, 31, 47, 63, 79)]
    out.append(caption(7))
    for c in (3, 7, 11, 15, 19):
        out += canvas_with_radios(c)
    return out


def lines(group_box, xs, first):
    return [rec("line", "R_Line%d" % (first + n), group_box, x, 92, 1, 514 - 92, X1=x, Y1=92, X2=x, Y2=514,
                BorderWidth=1, LineColor=LINE_GREY) for n, x in enumerate(xs)]


# ---------------------------------------------------------------------------------------------

def run_group_a():
    out = preset_column()
    out.append(rec("group_box", "R_Group_Box_1", "TabPanel_Main", 170, 79, 401, 450, 2, Caption=""))
    out += loop_columns(0)
    out += grid_a()
    out += lines("R_Group_Box_1", (270, 370, 470), 1)
    return out


def run_group_b():
    out = [rec("group_box", "R_Group_Box_2", "TabPanel_Main", 570, 79, 413, 450, 3, Caption="")]
    out += grid_b()
    out += loop_columns(1)
    out += lines("R_Group_Box_2", (670, 770, 870), 4)
    return out


def run_ia_label():
    return [label("R_Text_RXCh2_Main", "TabPanel_Main", 39, 191, 34, 20, "IA:", 4)]


def write(path, comment, records):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("{\n \"comment\": %s,\n \"controls\": [\n" % json.dumps(comment))
        f.write(",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in records))
        f.write("\n ]\n}\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    out_dir = os.path.join(root, "resources", "layouts")
    note = " Generated by tools/layouts/gen_advanced_loops.py; edit the script, not this file."
    runs = [
        ("advanced_loops.json", "Advanced Settings, Loops page: frame, preset column, loops 1-4 with their grid." + note,
         run_group_a()),
        ("advanced_loops_group_b.json", "Advanced Settings, Loops page: loops 5-8 with their grid." + note,
         run_group_b()),
        ("advanced_loops_ia.json", "Advanced Settings, Loops page: the \"IA:\" label over the band." + note,
         run_ia_label()),
    ]
    total = 0
    for name, comment, records in runs:
        write(os.path.join(out_dir, name), comment, records)
        total += len(records)
    print("%d records" % total)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the layout records of the Advanced Settings window's Foot Controller page, its display clock
box and the Super-user page.

The switch rows (tap, Tallowen, tuner) repeat one placement rule; everything else is a table of its own.
The JSON files under resources/layouts/ are this script's output and are committed. Run it by hand
after changing a table:

    python3 tools/layouts/foot_controller.py

Creation order matters where controls overlap (a later sibling lies in front): the clock box comes
after the page so it covers the switch column, and "Error Sup:" is created last so it lies over the
basic-settings placard although its parent is the page.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "layouts"))

FC_PAGE = 6
SU_PAGE = 8
TAB = "TabPanel_Main"
RIGHT = 2          # label TextAlign
FIELD_RIGHT = 3    # text field Alignment


class Run:
    """Records of one layout file, with tab order counted per parent in creation order."""

    def __init__(self, page):
        self.page = page
        self.records = []
        self.tab = {}

    def add(self, kind, name, parent, left, top, width, height, index=None, **props):
        r = {"Kind": kind, "Name": name}
        if index is not None:
            r["Index"] = index
        r["Parent"] = parent
        r["Page"] = self.page
        r.update({"Left": left, "Top": top, "Width": width, "Height": height})
        r["TabIndex"] = self.tab.get(parent, 0)
        self.tab[parent] = r["TabIndex"] + 1
        r.update(props)
        self.records.append(r)
        return r


def ref(name, index=None):
    return name if index is None else f"{name}${index}"


def numbers(first, last):
    return [str(n) for n in range(first, last + 1)]


# ---------------------------------------------------------------------------------------------------
# Foot controller page

def switch_row(run, name, parent, lower_top, selected, extra=None, help_tag_on=None):
    """Switches 0-4 in the lower row, 5-9 in the upper row 21 higher and 20 to the right."""
    for i in range(10):
        if i < 5:
            left, top = 235 + 40 * i, lower_top
        else:
            left, top = 255 + 40 * (i - 5), lower_top - 21
        props = {"Caption": str(i)}
        if i == selected:
            props["Value"] = True
        if help_tag_on == i:
            props["HelpTag"] = str(i)
        run.add("radio_button", name, parent, left, top, 39, 20, index=i, **props)


def foot_controller_page():
    run = Run(FC_PAGE)
    a = run.add
    G = "FC_Groupbox"
    a("bevel_button", "FC_Btn_Update_Footctrlr", TAB, 406, 50, 190, 22, Caption="Update Foot Controller",
      TextSize=12, Events=["Action"])
    a("group_box", G, TAB, 19, 79, 964, 450, Caption="")

    a("placard", "FC_Placard_Tallowen", G, 225, 465, 277, 51)
    switch_row(run, "FC_Tallowen_SW", "FC_Placard_Tallowen", 491, 0)
    a("bevel_button", "FC_Btn_WriteToDisplay", "FC_Placard_Tallowen", 270, 480, 190, 22,
      Caption="Write Text to Display", AcceptFocus=True, Visible=False, Events=["Action"])

    a("placard", "FC_Placard_Tallowen_Title", G, 225, 437, 277, 29)
    a("check_box", "FC_Tallowen_Enable", "FC_Placard_Tallowen_Title", 235, 442, 119, 20, Caption="Tallowen ",
      Bold=True, Events=["Action"])
    a("label", "FC_Text_9", "FC_Placard_Tallowen_Title", 237, 442, 254, 20,
      Text='Highest Switch that Sends "Programs":', Visible=False)

    a("placard", "FC_Placard_1", G, 31, 92, 195, 29)
    # Widened from 100: the bold caption is cut at that width in the toolkit's font.
    a("label", "FC_Text_1", "FC_Placard_1", 41, 97, 170, 20, Text="Foot Controller:", Bold=True)

    a("placard", "FC_Placard_2", G, 31, 120, 195, 396)
    a("list_box", "FC_ListBox_Footctrlr_Available_Devices", "FC_Placard_2", 39, 129, 178, 290,
      ColumnCount=1, ColumnWidths="*", HasHeading=True, Headings=["Name"],
      Events=["Change", "CompareRows", "CellBackgroundPaint"])
    a("bevel_button", "FC_Btn_Get_Footctrlr_Info", "FC_Placard_2", 39, 427, 178, 22, Caption="Refresh List",
      Events=["Action"])
    a("bevel_button", "FC_Btn_Rename_Footctrlr", "FC_Placard_2", 39, 457, 178, 22,
      Caption="Rename Foot Controller", TextSize=12, Events=["Action"])
    a("bevel_button", "FC_Btn_Use_Default_Settings", "FC_Placard_2", 39, 487, 178, 22,
      Caption="Use Default Settings", TextSize=12, Events=["Action"])

    a("placard", "FC_Placard_3", G, 225, 92, 277, 29)
    a("label", "FC_Text_3", "FC_Placard_3", 235, 97, 156, 20, Text="Operating Mode", Bold=True)

    a("placard", "FC_Placard_4", G, 225, 120, 277, 162)
    modes = [
        (0, 235, 126, 254, "Foot Controller Mode", {"Value": True}),
        (1, 235, 148, 254, "Keyboard Style Mode", {}),
        (2, 235, 170, 254, "5 Programs + 5 Instant Access ", {}),
        (3, 235, 192, 254, "12 Songs with 10 Presets", {}),
        (4, 235, 214, 254, "25 Songs with 5 Presets", {}),
        (6, 235, 258, 254, "--", {"Visible": False}),
        (7, 479, 260, 20, "--", {"Visible": False}),
        (5, 235, 236, 254, "--", {"Visible": False}),
    ]
    for i, left, top, width, caption, extra in modes:
        a("radio_button", "FC_Operating_Mode", "FC_Placard_4", left, top, width, 20, index=i, Caption=caption,
          Events={"Action": "FC_Operating_Mode_Action"}, **extra)

    a("placard", "FC_Placard_Tap_Title", G, 225, 359, 277, 29)
    a("check_box", "FC_Tap_Enable", "FC_Placard_Tap_Title", 235, 364, 100, 20, Caption="Tap Switch", Bold=True,
      Events=["Action"])
    a("placard", "FC_Placard_Tap", G, 225, 387, 277, 51)
    switch_row(run, "FC_Tap_SW", "FC_Placard_Tap", 413, 0, help_tag_on=4)
    a("radio_button", "FC_Tap_SW", "FC_Placard_Tap", 435, 413, 60, 20, index=10, Caption="Last")

    a("placard", "FC_Placard_11", G, 501, 92, 470, 29)
    a("label", "FC_Text_11", "FC_Placard_11", 511, 97, 216, 20, Text="Foot Controller Basic Settings", Bold=True)
    a("check_box", "FC_HW_Settings", "FC_Placard_11", 726, 97, 119, 20, index=0, Caption="Show Switch 8",
      Visible=False, Events={"Action": "FC_HW_Settings_Action", "MouseDown": "FC_HW_Settings_MouseDown"})

    a("placard", "FC_Placard_12", G, 501, 120, 140, 162)
    for name, left, top, width, text, extra in [
        ("FC_Text_12_1", 508, 127, 125, "MIDI Channel:", {}),
        ("FC_Text_12_2", 508, 153, 125, "Expression Pedal 1:", {}),
        ("FC_Text_12_3", 508, 179, 125, "Expression Pedal 2:", {}),
        ("FC_Text_12_4", 508, 205, 125, "Preset Numbers:", {}),
        ("FC_Text_12_6", 503, 257, 130, "Special Features:", {}),
        ("FC_Text_12_5", 509, 231, 123, "Bank Select:", {"Enabled": False}),
    ]:
        a("label", name, "FC_Placard_12", left, top, width, 20, Text=text, TextAlign=RIGHT, **extra)

    # Basic-settings fields.
    P13 = "FC_Placard_13"
    a("placard", P13, G, 640, 120, 331, 162)
    cc_items = numbers(0, 119) + ["Hi Res", "---", "Tap (m)", "SW 7 (m)", "SW 8 (m)", "SW 7 (l)", "SW 8 (l)"]
    a("popup_menu", "FC_MIDI_CH", P13, 650, 126, 64, 19, Items=numbers(1, 16), ListIndex=0)
    a("check_box", "FC_MIDI_RX_Omni", P13, 726, 127, 119, 20, Caption="Receive Omni")
    a("popup_menu", "FC_AD_1_CC_No", P13, 780, 152, 120, 20, Items=cc_items, ListIndex=7,
      Events=["Change", "GotFocus"])
    a("popup_menu", "FC_AD_1_Error_Supression", P13, 908, 153, 49, 19, Items=numbers(1, 8), ListIndex=1)
    a("popup_menu", "FC_AD_2_CC_No", P13, 780, 178, 120, 20, Items=cc_items, ListIndex=10,
      Events=["GotFocus", "Change"])
    a("popup_menu", "FC_AD_2_Error_Supression", P13, 908, 179, 49, 19, Items=numbers(1, 8), ListIndex=1)
    a("text_field", "FC_Default_Prog_No", P13, 921, 256, 36, 22, Text="128", Mask="###", LimitText=3,
      Alignment=FIELD_RIGHT, Events=["GotFocus", "LostFocus", "TextChange"])
    a("check_box", "FC_Enable_Default_Prog_Feature", P13, 650, 257, 152, 20, Caption="Allow Program off >",
      Events=["Action"])
    a("label", "FC_Text_13_6", P13, 799, 257, 117, 20, Text="Send Program No:", TextAlign=RIGHT)
    a("popup_menu", "FC_MIDI_CH_Exp1", P13, 650, 152, 64, 19, Items=numbers(1, 16), ListIndex=0)
    a("popup_menu", "FC_MIDI_CH_Exp2", P13, 650, 178, 64, 19, Items=numbers(1, 16), ListIndex=0)
    a("label", "FC_Text_13_2", P13, 729, 153, 45, 20, Text="CC No:")
    a("label", "FC_Text_13_3", P13, 729, 179, 45, 20, Text="CC No:")
    a("text_field", "FC_Max_Prog_No", P13, 921, 204, 36, 22, Text="128", Mask="###", LimitText=3,
      Alignment=FIELD_RIGHT, Events=["GotFocus", "TextChange", "LostFocus"])
    a("label", "FC_Text_13_5", P13, 793, 205, 123, 20, Text="Highest No:", TextAlign=RIGHT)
    a("text_field", "FC_First_Bank_No", P13, 921, 230, 36, 22, Text="0", Mask="###", LimitText=3,
      Alignment=FIELD_RIGHT, Enabled=False, Events=["LostFocus", "TextChange", "GotFocus"])
    a("radio_button", "FC_Bank_Select_CC_No", P13, 746, 231, 40, 20, index=1, Caption="32", Enabled=False,
      Events={"Action": "FC_Bank_Select_CC_No_Action"})
    a("radio_button", "FC_Bank_Select_CC_No", P13, 708, 231, 30, 20, index=0, Caption="0", Enabled=False,
      Events={"Action": "FC_Bank_Select_CC_No_Action"})
    a("label", "FC_Text_Bank_Select_CC_No", P13, 650, 231, 49, 20, Text="CC No:", Enabled=False)
    a("label", "FC_Text_First_Bank_No", P13, 793, 231, 123, 20, Text="First Bank Sel. No:", TextAlign=RIGHT)
    a("label", "FC_Text_Lowest_No", P13, 650, 206, 49, 20, Text="Lowest:", Enabled=False)
    a("canvas", "FC_Canvas_lowest_No", P13, 701, 205, 90, 22)
    a("radio_button", "FC_Show_0_127", "FC_Canvas_lowest_No", 708, 206, 30, 20, index=0, Caption="0",
      Events={"Action": "FC_Show_0_127_Action"})
    a("radio_button", "FC_Show_0_127", "FC_Canvas_lowest_No", 746, 206, 40, 20, index=1, Caption="1",
      Value=True, Events={"Action": "FC_Show_0_127_Action"})

    a("placard", "FC_Placard_20", G, 501, 450, 470, 29)
    a("label", "FC_Text_20", "FC_Placard_20", 511, 455, 250, 20, Text="Foot Controller Firmware", Bold=True)
    a("placard", "FC_Placard_21", G, 501, 478, 140, 38)
    a("label", "FC_Text_21", "FC_Placard_21", 508, 486, 123, 20, Text="Current Firmware:", TextAlign=RIGHT)
    a("placard", "FC_Placard_22", G, 640, 478, 331, 38)
    a("label", "FC_Text_Firmware_Version", "FC_Placard_22", 650, 486, 80, 20, Text="not available")
    a("bevel_button", "FC_Btn_Footctrlr_FwUpgrade", "FC_Placard_22", 739, 485, 220, 24,
      Caption="Update Foot Controller Firmware", TextSize=12, Events=["Action"])

    # Tuner switches, created 9 down to 0, then "Up".
    a("placard", "FC_Placard_Tuner", G, 225, 309, 277, 51)
    for i in range(9, -1, -1):
        left, top = (235 + 40 * i, 335) if i < 5 else (255 + 40 * (i - 5), 314)
        extra = {"Value": True} if i == 1 else {}
        a("radio_button", "FC_Tuner_SW", "FC_Placard_Tuner", left, top, 39, 20, index=i, Caption=str(i), **extra)
    a("radio_button", "FC_Tuner_SW", "FC_Placard_Tuner", 435, 335, 39, 20, index=10, Caption="Up")
    a("placard", "FC_Placard_Tuner_Title", G, 225, 281, 277, 29)
    a("check_box", "FC_Tuner_Enable", "FC_Placard_Tuner_Title", 235, 286, 110, 20, Caption="Tuner Switch",
      Bold=True, Events=["Action"])
    a("label", "FC_Text_Watch_Timer", "FC_Placard_Tuner_Title", 235, 286, 120, 20, Text="Watch | Timer",
      Bold=True, Transparent=False)

    a("placard", "FC_Placard_17", G, 501, 365, 470, 29)
    a("label", "FC_Text_17", "FC_Placard_17", 511, 370, 260, 20, Text="Remote Control via MIDI Commands", Bold=True)
    P19 = "FC_Placard_19"
    a("placard", P19, G, 640, 393, 331, 58)
    a("popup_menu", "FC_Remote_Switches_CC_No", P19, 780, 425, 120, 20, Items=numbers(0, 119), ListIndex=7,
      Events=["Change", "GotFocus"])
    a("check_box", "FC_Enable_Song_Sel_Preset_Change", P19, 650, 400, 307, 20,
      Caption="Song Select recalls first Sound of Song", Events=["Action"])
    a("label", "FC_Text_CC_No_to", P19, 908, 426, 42, 20, Text="to 0")
    a("check_box", "FC_Enable_Use_CC_Switch_Buttons", P19, 650, 426, 100, 20, Caption="Use CC No:",
      Events=["Action"])
    a("placard", "FC_Placard_18", G, 501, 393, 140, 58)
    a("label", "FC_Text_18_1", G, 508, 400, 123, 20, Text="Sound Recall:", TextAlign=RIGHT)
    a("label", "FC_Text_18_2", G, 508, 426, 123, 20, Text="Switch Buttons:", TextAlign=RIGHT)

    a("placard", "FC_Placard_14", G, 501, 281, 470, 29)
    a("label", "FC_Text_14", "FC_Placard_14", 511, 286, 238, 20, Text="Display", Bold=True)
    a("placard", "FC_Placard_15", G, 501, 309, 140, 110)
    for name, top, text in [("FC_Text_15_1", 316, "Blink Off Time (s):"), ("FC_Text_15_4", 368, "Brightness:"),
                            ("FC_Text_15_3", 394, "Orientation:"), ("FC_Text_15_2", 342, "Numbers:")]:
        a("label", name, "FC_Placard_15", 508, top, 123, 20, Text=text, TextAlign=RIGHT)
    P16 = "FC_Placard_16"
    a("placard", P16, G, 640, 309, 331, 110)
    a("check_box", "FC_Show_leading_0", P16, 650, 342, 130, 20, Caption="Show Leading 0", Events=["Action"])
    a("check_box", "FC_Enable_Scrolling", P16, 788, 342, 165, 20, Caption="Enable Scroll Function", Value=True)
    a("slider", "FC_Display_Delay", P16, 650, 317, 260, 23, Minimum=1, Maximum=127, Value=63, LineStep=1,
      PageStep=20, LiveScroll=True, Events=["ValueChanged"])
    a("label", "FC_Display_Delay_Text", P16, 914, 316, 48, 20, Text="5.0 sec", Transparent=False)
    a("slider", "FC_Display_Brightnes", P16, 650, 369, 260, 23, Minimum=0, Maximum=127, Value=63, LineStep=1,
      PageStep=20, LiveScroll=True, Events=["ValueChanged"])
    a("label", "FC_Display_Brightnes_Text", P16, 914, 368, 48, 20, Text="100%", Transparent=False)
    a("radio_button", "FC_Orientation", P16, 650, 394, 100, 20, index=0, Caption="Horizontal", Value=True)
    a("radio_button", "FC_Orientation", P16, 788, 394, 100, 20, index=1, Caption="Vertical")

    # Created late in the window's sequence: a child of the page lying over the basic-settings placard.
    a("label", "FC_Text_13_1", TAB, 865, 127, 92, 20, Text="Error Sup:", TextAlign=RIGHT, Transparent=False)
    return run


def clock_box(page):
    run = Run(FC_PAGE)
    # The box is made after the page's own controls, so on the page it counts on from them.
    run.tab[TAB] = page.tab.get(TAB, 0)
    a = run.add
    P = "FC_Placard_Timer"
    a("placard", P, TAB, 225, 309, 277, 157, Enabled=False)
    for name, left in [("FC_Timer_HH", 384), ("FC_Timer_MM", 420), ("FC_Timer_SS", 456)]:
        a("text_field", name, P, left, 314, 30, 22, Text="", CueText="00", Mask="##", Alignment=FIELD_RIGHT,
          Events=["GotFocus", "TextChange"])
    a("label", "FC_Label_Watch_1", P, 305, 315, 74, 20, Text="Start Time:", TextAlign=RIGHT, Transparent=False)
    mode = {"Action": "FC_Timer_Mode_Action"}
    a("radio_button", "FC_Timer_Mode", P, 233, 315, 60, 20, index=0, Caption="Watch", Value=True, Events=mode)
    a("radio_button", "FC_Timer_Mode", P, 233, 337, 60, 20, index=1, Caption="Timer", Events=mode)
    a("radio_button", "FC_Timer_Mode", P, 233, 359, 90, 20, index=2, Caption="Stopwatch", Events=mode)
    a("label", "FC_Label_Watch_2", P, 415, 314, 5, 20, Text=":", Transparent=False)
    a("label", "FC_Label_Watch_3", P, 451, 314, 5, 20, Text=":", Transparent=False)
    a("bevel_button", "FC_Btn_Set_Timer", P, 384, 353, 102, 22, Caption="Set Time", AcceptFocus=True,
      Events=["Action"])
    a("bevel_button", "FC_Btn_StartStop_Timer", P, 270, 433, 190, 22, Caption="Start", AcceptFocus=True,
      Events=["Action"])
    a("check_box", "FC_Timer_Sync_all_Displays", P, 233, 407, 244, 20, Caption="Sync all connected Displays")
    a("radio_button", "FC_Timer_Mode", P, 233, 381, 139, 20, index=3, Caption="Stopwatch 1/100", Events=mode)
    return run


# ---------------------------------------------------------------------------------------------------
# Super-user page

def super_user_page():
    run = Run(SU_PAGE)
    a = run.add
    G = "SU_GroupBox"
    a("group_box", G, TAB, 19, 79, 964, 450, Caption="")
    a("placard", "SU_Placard_1", G, 31, 92, 246, 222)
    a("placard", "SU_Placard_2", G, 276, 92, 196, 222)
    a("canvas", "SU_Canvas_11", "SU_Placard_2", 336, 129, 120, 46)
    a("canvas", "SU_Canvas_12", "SU_Placard_2", 336, 174, 120, 68)
    a("canvas", "SU_Canvas_2", "SU_Placard_2", 336, 241, 120, 67)
    a("placard", "SU_Placard_4", G, 731, 92, 240, 222)
    a("placard", "SU_Placard_7", G, 731, 476, 240, 40)
    a("placard", "SU_Placard_6", G, 731, 313, 240, 164)
    a("placard", "SU_Placard_3", G, 471, 92, 261, 222)

    a("label", "SU_Text_1", "SU_Placard_1", 41, 101, 235, 20, Text="Super User Settings")
    locks = [(132, 235, "Lock Settings of Relais Option 1"), (154, 235, "Lock Settings of Relais Option 2"),
             (175, 235, "Lock Link Radio Buttons Setting"), (198, 235, ""), (220, 164, "MIDI In is Internal"),
             (242, 164, "MIDI Out A is Internal"), (264, 164, "MIDI Out B is Internal"),
             (286, 164, "Zubrak is Slave")]
    for i, (top, width, caption) in enumerate(locks):
        a("check_box", "SU_Limitations", "SU_Placard_1", 41, top, width, 20, index=i, Caption=caption,
          Events={"Action": "SU_Limitations_Action"})

    ports = {"SU_Canvas_11": [(0, 132, "MIDI In", {"Value": True}), (1, 154, "Internal MIDI", {"Enabled": False})],
             "SU_Canvas_12": [(2, 175, "MIDI Out A", {"Value": True}), (3, 198, "MIDI Thru", {}),
                              (4, 220, "Internal A", {})],
             "SU_Canvas_2": [(5, 242, "MIDI Out B", {"Value": True}), (6, 264, "MIDI Thru", {}),
                             (7, 286, "Internal B", {})]}
    for label, top, text, canvas in [("SU_Text_3", 132, "IN:", "SU_Canvas_11"),
                                     ("SU_Text_4", 176, "Out A:", "SU_Canvas_12"),
                                     ("SU_Text_5", 242, "Out B:", "SU_Canvas_2")]:
        a("label", label, "SU_Placard_2", 286, top, 44, 20, Text=text)
        for i, rtop, caption, extra in ports[canvas]:
            a("radio_button", "SU_PortNames", canvas, 339, rtop, 110, 20, index=i, Caption=caption,
              Events={"Action": "SU_PortNames_Action"}, **extra)
    a("label", "SU_Text_2", "SU_Placard_2", 286, 101, 141, 20, Text="MIDI Port Names")

    a("label", "SU_Text_8", "SU_Placard_4", 741, 101, 220, 20, Text="Hardware Configuration (read only)")
    hw = {0: (132, 215, "Relais Option 1 installed", True), 1: (154, 215, "Relais Option 2 installed", True),
          2: (175, 216, "", False), 3: (198, 215, "", False), 4: (219, 216, "", False), 5: (242, 215, "", False),
          6: (264, 215, "", False), 7: (286, 216, "Legacy Mode", True)}
    for i in (0, 1, 2, 3, 5, 6, 7, 4):
        top, width, caption, enabled = hw[i]
        extra = {} if enabled else {"Enabled": False}
        a("check_box", "SU_HW_Settings", "SU_Placard_4", 741, top, width, 20, index=i, Caption=caption,
          Events={"Action": "SU_HW_Settings_Action"}, **extra)

    a("check_box", "SU_Show_FC_HW_Settings", "SU_Placard_7", 740, 486, 213, 20, Caption="Show Hidden Fields",
      Events=["Action"])
    for name, top, caption in [("SU_Btn_Update_Super_User_settings", 386, "Write new Super User Settings"),
                               ("SU_Btn_Update_Zubrak_and_Super_User_settings", 416, "Update Zubrak + SU Settings"),
                               ("SU_Btn_Connect_Zubrak", 326, "Connect"),
                               ("SU_Btn_Disconnect_Zubrak", 356, "Disconnect"),
                               ("SU_Btn_FootController_Update", 446, "Update Foot Controller Firmware")]:
        a("bevel_button", name, "SU_Placard_6", 741, top, 220, 22, Caption=caption, Events=["Action"])

    P3 = "SU_Placard_3"
    a("label", "SU_Text_7", P3, 481, 101, 223, 20, Text="Process Data from MIDI In:", Transparent=False)
    a("check_box", "SU_Process_Data_from_MIDI_In", P3, 481, 154, 218, 20, index=1,
      Caption="Use PC to Switch Relays", Events={"Action": "SU_Process_Data_from_MIDI_In_Action"})
    a("check_box", "SU_Process_Data_from_MIDI_In", P3, 481, 132, 218, 20, index=0,
      Caption='Use "Program Mapping" Table', Events={"Action": "SU_Process_Data_from_MIDI_In_Action"})
    a("label", "SU_Text_71", P3, 481, 175, 241, 20, Text="(was in Basic Set. up to Version 1.72)",
      Transparent=False)
    a("check_box", "SU_No_Legacy_detection", P3, 481, 242, 241, 20, Caption="No Legacy detection (Dornal only)",
      Events=["Action"])
    a("label", "SU_Text_15", P3, 481, 264, 149, 20, Text="Tuner activate CC No:", Transparent=False)
    a("text_field", "SU_Tuner_activate_CC_No", P3, 653, 264, 49, 22, Text="", Mask="###", Events=["LostFocus"])
    a("check_box", "SU_Fc_PowerUp_SendReset", P3, 481, 286, 231, 20, Caption="FC Send Reset at Power Up")

    # Pedal service tools.
    P5 = "SU_Placard_5"
    a("placard", P5, G, 31, 313, 701, 203)
    a("label", "SU_Text_9", P5, 71, 332, 131, 20, Text="Tarnwick", Bold=True)
    a("bevel_button", "SU_Btn_Adjust_VCA127neg", P5, 203, 334, 63, 22, Caption="- 127", TextSize=12,
      Events=["Action"])
    a("bevel_button", "SU_Btn_Adjust_VCA127pos", P5, 279, 334, 63, 22, Caption="+ 127", TextSize=12,
      Events=["Action"])
    a("radio_button", "SU_VCA_Adjust_pos_neg", P5, 365, 336, 50, 20, index=0, Caption="neg.",
      Events={"Action": "SU_VCA_Adjust_pos_neg_Action"})
    a("radio_button", "SU_VCA_Adjust_pos_neg", P5, 422, 336, 50, 20, index=1, Caption="pos.", Value=True,
      Events={"Action": "SU_VCA_Adjust_pos_neg_Action"})
    a("label", "SU_Value_VCA_Adjust", P5, 465, 336, 39, 20, Text="0", TextAlign=RIGHT)
    a("bevel_button", "SU_Btn_Adjust_VCA", P5, 531, 334, 93, 22, Caption="Adjust VCA", Events=["Action"])
    a("slider", "SU_Slider_VCA_Adjust", P5, 70, 375, 554, 16, Minimum=0, Maximum=127, Value=0, LineStep=1,
      PageStep=20, LiveScroll=False, Events=["ValueChanged"])
    a("bevel_button", "SU_Btn_Read_Wah_Basic_Settings", P5, 71, 442, 140, 22, Caption="Read Basic Settings",
      Events=["Action"])
    a("bevel_button", "SU_Load_Curve", P5, 220, 442, 140, 22, Caption="Load VCA Curve", Events=["Action"])
    a("label", "SU_Text_13", P5, 636, 336, 78, 20, Text="Fade Time:", TextAlign=RIGHT, Enabled=False)
    a("popup_menu", "SU_Wah_Fade_Time", P5, 650, 364, 64, 20, Items=numbers(0, 119), ListIndex=0, Enabled=False,
      Events=["Change"])
    a("label", "SU_Text_10", P5, 71, 409, 104, 20, Text="Mute Time pre:")
    a("popup_menu", "SU_Wah_Mute_pre_time", P5, 170, 409, 64, 20, Items=numbers(0, 127), ListIndex=0,
      Events=["Change"])
    a("label", "SU_Text_11", P5, 243, 409, 34, 20, Text="post:")
    a("popup_menu", "SU_Wah_Mute_post_time", P5, 278, 409, 64, 20, Items=numbers(0, 127), ListIndex=0,
      Events=["Change"])
    a("label", "SU_Text_12", P5, 347, 409, 27, 20, Text="ms")
    a("bevel_button", "SU_Print_Presets", P5, 71, 485, 288, 22, Caption="Print DidIro Presets", Events=["Action"])
    a("label", "SU_Text_14", P5, 386, 409, 252, 20, Text="Tarnwick Top/Bot Latch Tolerance:", TextAlign=RIGHT,
      Enabled=False)
    a("popup_menu", "SU_Wah_latch_tolerance", P5, 650, 409, 64, 20, Items=numbers(0, 7), ListIndex=0,
      Events=["Change"])
    a("check_box", "SU_Show_Wah_Midi_Value_Display", P5, 394, 485, 244, 20, Caption="Enable Wah Debug Display",
      Events=["Action"])
    a("text_field", "SU_TextField_Pairing_Code", P5, 488, 441, 80, 22, Text="")
    a("label", "SU_Text_141", P5, 395, 442, 80, 20, Text="Pairing Code:", TextAlign=RIGHT, Enabled=False)
    a("bevel_button", "SU_Pairing_Code", P5, 574, 441, 140, 22, Caption="Set Pairing Code", Events=["Action"])

    a("check_box", "SU_Map_MIDI_In_backwards_using_Slot_1", G, 481, 198, 246, 20,
      Caption="Map MIDI In backwards using Slot 1", Value=True, Events=["Action"])
    a("check_box", "SU_Map_MIDI_In_backwards_mute_original", G, 501, 218, 246, 20,
      Caption="Backwards Map mute original", Value=True, Events=["Action"])
    return run


def write(name, comment, run):
    path = os.path.join(OUT_DIR, name)
    lines = ["{", f' "comment": {json.dumps(comment)},', ' "controls": [']
    body = [f"  {json.dumps(r, ensure_ascii=False)}" for r in run.records]
    lines.append(",\n".join(body))
    lines += [" ]", "}"]
    text = "\n".join(lines) + "\n"
    if "--check" in sys.argv:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{path} differs from the script's output", file=sys.stderr)
                return False
        return True
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def main():
    page = foot_controller_page()
    ok = write("advanced_foot_controller.json",
               "Advanced Settings window, Foot Controller page: device list, modes, switches, basic settings, "
               "display, remote control and firmware. Written by tools/layouts/foot_controller.py.",
               page)
    ok &= write("advanced_fc_clock.json",
                "Advanced Settings window, Foot Controller page: the display clock box. "
                "Written by tools/layouts/foot_controller.py.", clock_box(page))
    ok &= write("advanced_super_user.json",
                "Advanced Settings window, Super-user page: service settings, hardware, link and pedal tools. "
                "Written by tools/layouts/foot_controller.py.", super_user_page())
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

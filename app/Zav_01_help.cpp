// The main window's part of the help: the help file, the help-context
// number of every menu item, dialog and control, the help menu item and
// closing the help on leaving.
#include "FileDialog.h"
#include "Help.h"
#include "Msgdlg.h"
#include "NamedObjects.h"
#include "Zav_01.h"

#include <QFrame>

namespace {

// The message dialog's help button shows the topic of the dialog's number;
// a failure is shown in a further message.
void showMessageDialogHelp(std::int32_t helpCtx) {
    RunShowingErrors([helpCtx] { HelpContext(helpCtx); });
}

// The numbers in the order they are given: menu items and dialogs, the
// compute button, the result page controls and their pages, the input pages
// page by page (each label before its input), last the controls on the
// result pages, which take their page's number.
constexpr HelpContextRow kMainWindowHelpContexts[] = {
    {"M_File1", 100},         {"M_New1", 110},           {"M_Open1", 120},
    {"OpenDialog1", 121},     {"M_Save1", 130},          {"SaveDialog1", 131},
    {"M_SaveAs1", 140},       {"M_Help1", 410},          {"M_Lang1", 420},
    {"M_Dutch1", 421},        {"M_English1", 422},       {"M_About1", 430},
    {"M_Data1", 200},         {"M_Eval1", 300},          {"M_Misce1", 400},
    {"M_Exit1", 500},         {"SaveDialog2", 611},      {"PrintDialog1", 621},

    {"BitBtn1", 700},         {"PageControl2", 720},     {"TabSheet21", 721},
    {"TabSheet22", 722},      {"PageControl3", 730},     {"TabSheet31", 731},
    {"TabSheet32", 732},      {"TabSheet33", 733},       {"TabSheet34", 734},

    {"TabSheet11", 1000},     {"LabTS1101", 1010},       {"EditTS1101", 1010},
    {"LabTS1102", 1020},      {"ComboTS1102", 1020},     {"LabTS1131", 1050},
    {"SpinEditTS1131", 1050}, {"LabTS1132", 1060},       {"SpinEditTS1132", 1060},
    {"LabTS1133", 1070},      {"SpinEditTS1133", 1070},  {"LabTS1134", 1080},
    {"SpinEditTS1134", 1080}, {"LabTS1135", 1090},       {"SpinEditTS1135", 1090},
    {"LabTS1105", 1100},      {"EditTS1105", 1100},

    {"TabSheet12", 2000},     {"LabTS1202", 2010},       {"EditTS1202", 2010},
    {"LabTS1203", 2020},      {"EditTS1203", 2020},      {"LabTS1204", 2030},
    {"EditTS1204", 2030},     {"LabTS1205", 2040},       {"ComboTS1205", 2040},
    {"LabTS1206", 2050},      {"EditTS1206", 2050},      {"LabTS1207", 2060},
    {"ComboTS1207", 2060},    {"LabTS1208", 2070},       {"ComboTS1208", 2070},
    {"LabTS1209", 2080},      {"ComboTS1209", 2080},     {"LabTS1210", 2090},
    {"ComboTS1210", 2090},    {"LabTS1211", 2100},       {"ComboTS1211", 2100},
    {"LabTS1212", 2105},      {"ComboTS1212", 2105},     {"LabTS1214", 2110},
    {"ComboTS1214", 2110},    {"LabTS1215", 2120},       {"ComboTS1215", 2120},
    {"LabTS1216", 2130},      {"ComboTS1216", 2130},     {"LabTS1217", 2140},
    {"ComboTS1217", 2140},    {"LabTS1218", 2150},       {"ComboTS1218", 2150},
    {"LabTS1219", 2160},      {"SpinEditTS1219", 2160},  {"LabTS1220", 2170},
    {"ComboTS1220", 2170},    {"LabTS1221", 2180},       {"EditTS1221", 2180},
    {"LabTS1222", 2190},      {"EditTS1222", 2190},      {"LabTS1223", 2195},
    {"EditTS1223", 2195},

    {"TabSheet13", 3000},     {"ComboTS1302P", 3010},    {"ComboTS1302O", 3020},
    {"ComboTS1304P", 3100},   {"ComboTS1304O", 3110},    {"ComboTS1305P", 3160},
    {"ComboTS1305O", 3170},   {"ComboTS1306P", 3190},    {"ComboTS1306O", 3200},
    {"LabTS1313", 3230},      {"LabTS1314", 3230},       {"ComboTS1314", 3230},
    {"LabTS1315", 3240},      {"LabTS1316", 3240},       {"ComboTS1316", 3240},

    {"TabSheet14", 4000},     {"LabTS1403", 4010},       {"ComboTS1403", 4010},
    {"LabTS1404", 4020},      {"ComboTS1404", 4020},     {"LabTS1405", 4030},
    {"ComboTS1405", 4030},    {"LabTS1406", 4040},       {"ComboTS1406", 4040},
    {"LabTS1408", 4050},      {"ComboTS1408", 4050},     {"LabTS1409", 4060},
    {"ComboTS1409", 4060},    {"LabTS1413", 4070},       {"ComboTS1413", 4070},
    {"LabTS1414", 4080},      {"ComboTS1414", 4080},     {"LabTS1415", 4090},
    {"ComboTS1415", 4090},    {"LabTS1416", 4100},       {"ComboTS1416", 4100},
    {"LabTS1417", 4110},      {"ComboTS1417", 4110},

    {"TabSheet15", 5000},     {"LabTS1502", 5010},       {"ComboTS1502", 5010},
    {"LabTS1503", 5020},      {"ComboTS1503", 5020},     {"LabTS1504", 5030},
    {"LabTS1505", 5030},      {"ComboTS1505", 5030},     {"LabTS1506", 5040},
    {"SpinEditTS1506", 5040}, {"LabTS1507", 5050},       {"LabTS1508", 5050},
    {"ComboTS1508", 5050},    {"LabTS1509", 5060},       {"LabTS1510", 5060},
    {"ComboTS1510", 5060},    {"LabTS1511", 5070},       {"LabTS1512", 5070},
    {"ComboTS1512", 5070},    {"LabTS1513", 5080},       {"LabTS1514", 5080},
    {"ComboTS1514", 5080},    {"LabTS1515", 5090},       {"LabTS1516", 5090},
    {"ComboTS1516", 5090},    {"LabTS1517", 5100},       {"LabTS1518", 5100},
    {"ComboTS1518", 5100},    {"LabTS1519", 5110},       {"LabTS1520", 5110},
    {"ComboTS1520", 5110},

    {"TabSheet16", 6000},     {"LabTS1601", 6010},       {"ScrollBarTS1601", 6010},
    {"LabTS1604", 6020},      {"ScrollBarTS1604", 6020},
};

// The controls on the result pages and the page whose number they take.
constexpr const char* kResultPageControls[][2] = {
    {"MemoTS21", "TabSheet21"}, {"MemoTS22", "TabSheet22"}, {"MemoTS31", "TabSheet31"},
    {"Chart1", "TabSheet31"},   {"StrGTS32", "TabSheet32"}, {"MemoTS33", "TabSheet33"},
    {"MemoTS34", "TabSheet34"},
};

} // namespace

std::span<const HelpContextRow> MainWindowHelpContexts() {
    return kMainWindowHelpContexts;
}

void TForm1::SetHelpFileName() {
    // The same name in both languages; F1 and the message dialog's help
    // button lead to the help window, which shows the topics in the
    // program's language (an open one follows a switch).
    SetApplicationHelpFile(QStringLiteral("Zav.hlp"));
    SetMsgDlgHelpHandler(&showMessageDialogHelp);
    InstallHelpKey();
    HelpLanguageChanged();
}

void TForm1::SetHelpContexts() {
    ApplyHelpContexts(*this, kMainWindowHelpContexts);
    // The file dialogs hand their number to the dialog they show.
    for (TFileDialog* dialog : {OpenDialog1, SaveDialog1, SaveDialog2})
        dialog->HelpContext = HelpContextOf(dialog);
    const NamedObjects objects(*this);
    for (const auto& [control, sheet] : kResultPageControls)
        SetHelpContext(objects.find<QObject>(QString::fromLatin1(control)),
                       HelpContextOf(objects.find<QObject>(QString::fromLatin1(sheet))));
}

void TForm1::M_Help1Click() {
    Panel0->hide();
    HelpJump(QStringLiteral("Scribble10"));
}

void TForm1::HelpQuit() {
    HelpCommandQuit();
}

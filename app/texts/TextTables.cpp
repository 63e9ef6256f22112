/*
 * Keeps the main window's fixed Dutch and English texts as static tables, one per text set, and
 * hands each table out as a span in row order. RowText turns one row into the current language's
 * text by passing its pair to LangText, or gives an empty string for a row whose texts are
 * nullptr. Those are the copied rows, which take their text from the control named in sameAs, so a
 * caller walking a table must have set that control's text first. The tables live for the whole
 * program, so the returned spans never dangle.
 */
#include "TextTables.h"

#include "Zav_00.h"

namespace zav::texts {
namespace {

// The captions of the six input tabs, TabSheet11 to TabSheet16, with one row each and no list or
// copied text.
const TextRow kInputPageCaptions[] = {
    {"TabSheet11", "identificatie", "identification"},
    {"TabSheet12", "publiek / omgeving", "audience / setting"},
    {"TabSheet13", "verwachtingen / reputaties", "expectations / reputations"},
    {"TabSheet14", "organisatie", "organisation"},
    {"TabSheet15", "strategie", "strategy"},
    {"TabSheet16", "type situatie", "kind of situation"},
};

// Page by page, in row order. A question's list input is refilled right
// after its last label; on page 13 the audience-and-media box (P) comes
// before the organisation-and-authorities box (O).
const TextRow kInputPageLabels[] = {
    // Page 11, identification
    {"LabTS1101", "Naam evenement", "Name event"},
    {"LabTS1102", "Soort evenement", "Type of event"},
    {"LabTS1103", "Datum evenement", "Date event"},
    {"LabTS1131", "dag", "day"},
    {"LabTS1132", "maand", "month"},
    {"LabTS1133", "jaar", "year"},
    {"LabTS1134", "aanvang", "start"},
    {"LabTS1135", "duur", "duration"},
    {"LabTS1144", "uur", "hours"},
    {"LabTS1145", nullptr, nullptr, 0, nullptr, nullptr, "LabTS1144"},
    {"LabTS1105", "Inschatting door", "Estimation by"},
    {"LabTS1106", "Datum aangemaakt", "Date production"},
    {"LabTS1108", "Datum laatste wijziging", "Date last change"},
    // Page 12, audience and setting
    {"LabTS1200", "Het publiek", "The audience"},
    {"LabTS1202", "optimaal aantal personen", "optimal number of people"},
    {"LabTS1203", "verwacht aantal personen", "expected number of people"},
    {"LabTS1204", "gemiddelde leeftijd publiek", "average age audience"},
    {"LabTS1205", "spreiding leeftijd", "dispersion age", 1, "ComboTS1205"},
    {"LabTS1206", "% mannen in publiek", "% men in audience"},
    {"LabTS1207", "kans op manifestatie subgroepen", "potential manifestation of subgroups", 2,
     "ComboTS1207"},
    {"LabTS1208", "kans op animositeit tussen groepen", "potential animosity between groups", 2,
     "ComboTS1208"},
    {"LabTS1209", "drugs en alcohol gebruik", "use of drugs and alcoholics", 2, "ComboTS1209"},
    {"LabTS1210", "publiek gericht op doelen", "audience aimed at goals", 8, "ComboTS1210"},
    {"LabTS1211", "publiek gericht op tijdverdrijf ", "public aimed at passtime", 8, "ComboTS1211"},
    {"LabTS1212", "risico verhogende activiteiten", "risc increasing activities", 12,
     "ComboTS1212"},
    {"LabTS1213", "De omgeving", "The setting"},
    {"LabTS1214", "lokatie - 1", "location - 1", 3, "ComboTS1214"},
    {"LabTS1215", "lokatie - 2", "location - 2", 4, "ComboTS1215"},
    {"LabTS1216", "prijs toegangskaarten", "price tickets", 5, "ComboTS1216"},
    {"LabTS1217", "toegangsfaciliteiten", "entrance facilities", 6, "ComboTS1217"},
    {"LabTS1218", "het weer", "the weather", 7, "ComboTS1218"},
    {"LabTS1219", "verwachte temperatuur (graden Celsius)",
     "expected temperature (degrees Celsius)"},
    {"LabTS1220", "publiek heeft eigen territorium", "audience has own territorium", 8,
     "ComboTS1220"},
    {"LabTS1221", "aantal politie (normaal) zichtbaar", "amount of police (normal) visible"},
    {"LabTS1222", "aantal politie (ME) zichtbaar", "amount of police (ME) visible"},
    {"LabTS1223", "aantal politievoertuigen zichtbaar", "amount of police vehicles visible"},
    // Page 13, expectations and reputations
    {"LabTS13P", "Publiek en Media", "Audience and Media"},
    {"LabTS13O", "Organisatie en Overheid", "Organisation and Authorities"},
    {"LabTS1301", "verwachting van ...  door ...", "expectation of ... by ..."},
    {"LabTS1302", "problemen", "problems", 8, "ComboTS1302P", "ComboTS1302O"},
    {"LabTS1303", "reputatie van ... bij ...", "reputation of ... by ..."},
    {"LabTS1304", "evenement", "event", 9, "ComboTS1304P", "ComboTS1304O"},
    {"LabTS1305", "performer", "performer", 11, "ComboTS1305P", "ComboTS1305O"},
    {"LabTS1306", "maatsch. onrust van ...", "social commotion of ...", 12, "ComboTS1306P",
     "ComboTS1306O"},
    {"LabTS1311", "media aandacht", "media attention"},
    {"LabTS1313", "media", "media"},
    {"LabTS1314", "- aandacht op dit moment", "- attention now", 12, "ComboTS1314"},
    {"LabTS1315", "media", "media"},
    {"LabTS1316", "- aandacht binnenkort", "- attention in short time", 12, "ComboTS1316"},
    // Page 14, organisation
    {"LabTS1401", "Kwaliteit / ervaring organisatie", "Quality / experience of the organisation"},
    {"LabTS1402", "Organisatie evenement", "Organisation of event"},
    {"LabTS1403", "ervaring management", "experience management", 11, "ComboTS1403"},
    {"LabTS1404", "ervaring draaiboeken", "experience scenarios", 11, "ComboTS1404"},
    {"LabTS1405", "ervaring ordedienst", "experience security", 11, "ComboTS1405"},
    {"LabTS1406", "capaciteit ordedienst", "capacity security", 13, "ComboTS1406"},
    {"LabTS1407", "Vervoer", "Transport"},
    {"LabTS1408", "kwaliteit vervoer", "quality transport", 11, "ComboTS1408"},
    {"LabTS1409", "capaciteit vervoer", "capacity transport", 13, "ComboTS1409"},
    {"LabTS1412", "Overheid", "Authorities"},
    {"LabTS1413", "ervaring management", "experience management", 10, "ComboTS1413"},
    {"LabTS1414", "ervaring draaiboeken", "experience scenarios", 10, "ComboTS1414"},
    {"LabTS1415", "ervaring infopositie", "experience info position", 10, "ComboTS1415"},
    {"LabTS1416", "capaciteit uitvoerenden", "capacity executives", 13, "ComboTS1416"},
    {"LabTS1417", "vredesdetachement ingezet", "peace detachment put into action", 15,
     "ComboTS1417"},
    // Page 15, strategy of the police
    {"LabTS1501", "Politie strategie", "Strategy of the police"},
    {"LabTS1502", "operationeel plan staat flexibiliteit toe",
     "operational plan allows flexibility", 16, "ComboTS1502"},
    {"LabTS1503", "consequente zero-tolerance", "consistent zero tolerance", 19, "ComboTS1503"},
    {"LabTS1504", "aandacht voor (en training in) ", "attention for (and training in) "},
    {"LabTS1505", "publieksbejegening", "treatment of audience", 20, "ComboTS1505"},
    {"LabTS1506", "schatting % potentiële herrieschoppers ",
     "estimation % potential trouble makers "},
    {"LabTS1507", "vooroverleg tussen politie en ", "preliminary consultation between police and "},
    {"LabTS1508", "organisatoren", "organization", 8, "ComboTS1508"},
    {"LabTS1509", "groepen die weigeren ", "groups that refuse to make "},
    {"LabTS1510", "afspraken te maken met de politie", "appointments with police", 8,
     "ComboTS1510"},
    {"LabTS1511", "noodzaak tot betreden territorium ",
     "(parts of) the public has territories that "},
    {"LabTS1512", "van (deel van) publiek", "(parts of) the public", 8, "ComboTS1512"},
    {"LabTS1513", "noodzaak tot inperking vrijheid ", "necessity to restrict freedom of "},
    {"LabTS1514", "publiek", "audience", 8, "ComboTS1514"},
    {"LabTS1515", "aandacht voor crowd management ", "attention for crowd management "},
    {"LabTS1516", "", "", 8, "ComboTS1516"},
    {"LabTS1517", "aandacht voor crowd control ", "attention for crowd control "},
    {"LabTS1518", "", "", 8, "ComboTS1518"},
    {"LabTS1519", "aandacht voor riot control ", "attention for riot control "},
    {"LabTS1520", "", "", 8, "ComboTS1520"},
    // Page 16, kind of situation
    {"LabTS1600", "Subjectieve inschattingen", "Subjective estimations"},
    {"LabTS1601", "categorisatie dimensie", "categorisation dimension"},
    {"LabTS1602", "wij", "we"},
    {"LabTS1603", "wij / zij", "we / them"},
    {"LabTS1604", "lots dimensie", "fate dimension"},
    {"LabTS1605", "ontkoombaar", "evitable"},
    {"LabTS1606", "onontkoombaar", "inevitable"},
    {"LabTS1609", "% geweld", "% violence"},
};

// The data-entry panel's two texts. "F1 - help" is the same in both languages but is still given
// as a pair, so RowText returns it rather than an empty string.
const TextRow kDataEntryTexts[] = {
    {"BitBtn1", "bereken kansen", "compute probabilities"},
    {"Label1", "F1 - help", "F1 - help"},
};

// Menu captions in the order they are set. Every tool-bar hint except SpeedB06 to SpeedB08 copies
// one of these captions through sameAs, so this table has to be applied before kToolBarHints for
// the copied hints to show the current language.
const TextRow kMenuCaptions[] = {
    {"M_File1", "bestand", "file"},
    {"M_New1", "nieuw", "new"},
    {"M_Open1", "open", "open"},
    {"M_Save1", "bewaar", "save"},
    {"M_SaveAs1", "bewaar als", "save as"},
    {"M_Exit1", "afsluiten", "close"},
    {"M_Misce1", "allerlei", "miscellaneous"},
    {"M_Help1", "help", "help"},
    {"M_Lang1", "taal", "language"},
    {"M_Dutch1", "nederlands", "dutch"},
    {"M_English1", "engels", "english"},
    {"M_About1", "over", "about"},
    {"M_Data1", "gegevens", "data"},
    {"M_Eval1", "evaluatie", "evaluation"},
};

// Tool-bar hints. Fourteen rows, of which eleven carry no text of their own and copy the named
// menu caption; for example, SpeedB01 gets whatever M_New1 just received ("nieuw" or "new"). Only
// SpeedB06, SpeedB07 and SpeedB08 have their own pairs.
const TextRow kToolBarHints[] = {
    {"SpeedB01", nullptr, nullptr, 0, nullptr, nullptr, "M_New1"},
    {"SpeedB02", nullptr, nullptr, 0, nullptr, nullptr, "M_Open1"},
    {"SpeedB03", nullptr, nullptr, 0, nullptr, nullptr, "M_Save1"},
    {"SpeedB04", nullptr, nullptr, 0, nullptr, nullptr, "M_SaveAs1"},
    {"SpeedB05", nullptr, nullptr, 0, nullptr, nullptr, "M_Data1"},
    {"SpeedB06", "bewaar resultaten", "save results"},
    {"SpeedB07", "print resultaten", "print results"},
    {"SpeedB08", "kopieer resultaten naar klembord", "copy results to clipboard"},
    {"SpeedB09", nullptr, nullptr, 0, nullptr, nullptr, "M_Eval1"},
    {"SpeedB10", nullptr, nullptr, 0, nullptr, nullptr, "M_About1"},
    {"SpeedB11", nullptr, nullptr, 0, nullptr, nullptr, "M_Help1"},
    {"SpeedB12", nullptr, nullptr, 0, nullptr, nullptr, "M_Dutch1"},
    {"SpeedB13", nullptr, nullptr, 0, nullptr, nullptr, "M_English1"},
    {"SpeedB14", nullptr, nullptr, 0, nullptr, nullptr, "M_Exit1"},
};

// Titles of the open dialog and the two save dialogs, one row each.
const TextRow kFileDialogTitles[] = {
    {"OpenDialog1", "Open bestand met begin parameters", "Open file with starting parameters"},
    {"SaveDialog1", "Bewaar bestand met actuele parameters", "Save file with present parameters"},
    {"SaveDialog2", "Bewaar uitkomsten in tekstbestand", "Save results in textfile"},
};

// The result-page captions. TabSheet31 to TabSheet34 show the same "- n -" text in both languages,
// but their pairs are spelled out so they are not treated as copied rows.
const TextRow kResultPageCaptions[] = {
    {"TabSheet21", "resultaten", "results"}, {"TabSheet22", "motivatie", "motivation"},
    {"TabSheet31", "- 1 -", "- 1 -"},        {"TabSheet32", "- 2 -", "- 2 -"},
    {"TabSheet33", "- 3 -", "- 3 -"},        {"TabSheet34", "- 4 -", "- 4 -"},
};

// Grid heading cells given as (column, row). Row 0 holds column headings: columns 1 and 2 copy the
// page-13 box labels LabTS13P and LabTS13O, so the input page labels must already be set. Column 0
// holds the row headings for rows 1 to 3. Cell (0, 0) has no row and is left as it is.
const GridHeadingRow kGridHeadings[] = {
    {1, 0, nullptr, nullptr, "LabTS13P"}, {2, 0, nullptr, nullptr, "LabTS13O"},
    {0, 1, "geweld", "violence"},         {0, 2, "gedrang", "pushing"},
    {0, 3, "ongelukken", "accidents"},
};

// The one place both RowText overloads reach LangText. A null on either side yields an empty
// QString instead of a text, which is what every sameAs row produces.
QString PairText(const char* dutch, const char* english) {
    // In these tables a copied row has both texts null. Checking either one also keeps LangText
    // from ever receiving a null pointer.
    if (dutch == nullptr || english == nullptr) {
        return {};
    }
    return LangText(dutch, english);
}

} // namespace

// An empty result here means the caller must take the text from the control named in row.sameAs.
QString RowText(const TextRow& row) {
    return PairText(row.dutch, row.english);
}
// The grid overload behaves the same way: the two heading cells that copy LabTS13P and LabTS13O
// come back empty.
QString RowText(const GridHeadingRow& row) {
    return PairText(row.dutch, row.english);
}

// Each span's size comes from its array, so adding or removing a row needs no count kept anywhere
// else.
std::span<const TextRow> InputPageCaptions() {
    return kInputPageCaptions;
}
// The labels in page order. The header's rule holds here: a row's list is refilled into input and
// then input2 right after that row's own text is set.
std::span<const TextRow> InputPageLabels() {
    return kInputPageLabels;
}
std::span<const TextRow> DataEntryTexts() {
    return kDataEntryTexts;
}
std::span<const TextRow> MenuCaptions() {
    return kMenuCaptions;
}
std::span<const TextRow> ToolBarHints() {
    return kToolBarHints;
}
std::span<const TextRow> FileDialogTitles() {
    return kFileDialogTitles;
}
std::span<const TextRow> ResultPageCaptions() {
    return kResultPageCaptions;
}
// The grid headings in the order they are set, that is the two copied column headings first, then
// the three row headings.
std::span<const GridHeadingRow> GridHeadings() {
    return kGridHeadings;
}

} // namespace zav::texts

// Qt's own texts in the program's language: the open, save and print
// dialogs, the context menus of the edits and the messages those dialogs
// give come from Qt's translation catalogues, not from the program's
// tables. Dutch loads Qt's Dutch catalogue; English uses Qt's texts as
// they are.
#pragma once

#include <QString>

// The directory of Qt's installed translation catalogues.
QString QtTranslationsDirectory();

// Makes Qt's own texts speak Dutch (dutch true) or English. A catalogue that
// is missing or cannot be read leaves Qt's texts in English, without a
// message: the program works as well with them.
void UseQtTranslations(bool dutch, const QString& directory = QtTranslationsDirectory());

// The evaluation dialog TForm3: after an event the user records what
// actually happened there, and the dialog appends it, together with the
// event's answers from the main window, as one 440-byte TEventEvaluation
// record to the evaluation file "Evaluaties.rp" (EvalFile).
#pragma once

#include "Help.h"
#include "zav_types.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// ---- The evaluation record ----

// One evaluation: the event's 63 numbers and what was observed. Byte image:
// 440 bytes, see EncodeEventEvaluation.
struct TEventEvaluation {
    TEventParameters Params;             // numbers 0..62 (bytes 0..251); its strings are not stored
    std::int32_t PresentAudience = 0;    // 252
    std::int32_t PresentSecurity = 0;    // 256
    std::int32_t PresentPolice = 0;      // 260
    std::int32_t PresentRiotPolice = 0;  // 264
    std::int32_t PresentFireBrigade = 0; // 268
    std::int32_t PresentMedical = 0;     // 272
    std::int32_t ActionSecurityDuring = 0;    // 276: 1 = took action, else 0
    std::int32_t ActionSecurityAfter = 0;     // 280
    std::int32_t ActionPoliceDuring = 0;      // 284
    std::int32_t ActionPoliceAfter = 0;       // 288
    std::int32_t ActionRiotPoliceDuring = 0;  // 292
    std::int32_t ActionRiotPoliceAfter = 0;   // 296
    std::int32_t ActionFireBrigadeDuring = 0; // 300
    std::int32_t ActionFireBrigadeAfter = 0;  // 304
    std::int32_t ActionMedicalDuring = 0;     // 308
    std::int32_t ActionMedicalAfter = 0;      // 312
    // The incident flags in the order this dialog writes them.
    std::int32_t ViolenceDuring = 0;        // 316
    std::int32_t ViolenceAfter = 0;         // 320
    std::int32_t PushingDuring = 0;         // 324
    std::int32_t AlmostViolenceDuring = 0;  // 328
    std::int32_t PushingAfter = 0;          // 332
    std::int32_t AccidentsDuring = 0;       // 336
    std::int32_t AccidentsAfter = 0;        // 340
    std::int32_t AlmostViolenceAfter = 0;   // 344
    std::int32_t Arrests = 0;               // 348
    std::int32_t Wounded = 0;               // 352
    std::int32_t AccidentCount = 0;         // 356
    std::int32_t Complaints = 0;            // 360
    std::int32_t ThreateningSituations = 0; // 364: 0 none, 1 few, 2 much, -1 no item chosen
    std::int32_t ConstantOne = 1;           // 368
    ShortString<24> EventName;              // 372
    ShortString<24> EstimatedBy;            // 397
    ShortString<8> DateMade;                // 422
    ShortString<8> DateLastChange;          // 431: yyyymmdd
};

inline constexpr std::size_t kEvaluationRecordSize = 440;
using EvaluationRecordBytes = std::array<unsigned char, kEvaluationRecordSize>;

// The record's byte image, field by field, little-endian, string tails 0.
EvaluationRecordBytes EncodeEventEvaluation(const TEventEvaluation& evaluation);

// Writes one record at the file's last whole-record boundary (the end of a
// file of whole records), creating the file when there is none. The record
// goes in whole: another copy of the program appending at the same moment
// writes its record before or after this one (where the file system gives
// no locks, ENOLCK, the record is written unlocked). Returns 0 once the
// record is on the disk, or the errno of the step that failed (creating,
// opening, writing, syncing or closing): ELOOP for a link at the path,
// EISDIR for a directory, EINVAL for anything else that is no regular
// file. A failed write or sync leaves the file cut back to that boundary.
int AppendEvaluationRecord(const QString& path, const EvaluationRecordBytes& record);

// The platform's strict conversion of a text to a signed 32-bit number:
// leading blanks, one sign, decimal digits or hexadecimal after "$" or
// "0x"; nothing may follow. Throws EConvertError.
std::int32_t StrToInt(const QString& text);

class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number field of the evaluation dialog whose text cannot be converted:
// the conversion's message, and the field.
class EFieldConvertError : public EConvertError {
public:
    EFieldConvertError(const EConvertError& error, QLineEdit* field)
        : EConvertError(error), Field(field) {}
    QLineEdit* Field;
};

// ---- The dialog ----

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    // Once, at creation: bounds (those of the main window at its creation),
    // layout, looks and help-context numbers.
    void FormCreate();
    // Each time the dialog is shown: texts in the stored language, the
    // inputs reset (the check boxes keep their states), the panel hidden.
    void FormActivate();
    // Key filter of the fields of the numbers present: digits and backspace
    // pass; any other character becomes character 0, which is dropped.
    static void EditNKeyPress(QChar& Key);
    void RadioB21Click();
    void RadioB22Click();
    // Cancel: closes the dialog, nothing is stored.
    void BitBtn1Click();
    // Ok: builds the record, appends it to the evaluation file, confirms
    // (only when it was written) and closes the dialog. A number field that
    // cannot be converted is shown instead, and the dialog stays open with
    // every entry, that field focused and its text selected: nothing is
    // written. Returns false in that case.
    bool BitBtn2Click();

    // The record that the ok button stores, from the dialog's inputs and
    // EventParams. Throws EFieldConvertError for a number field that cannot
    // be converted (the first one in field order).
    TEventEvaluation BuildEvaluation() const;
    // The item of the list chosen by its text; -1 for a text of no item.
    int threateningIndex() const;

    QFrame* Bevel01 = nullptr;
    QFrame* Bevel03 = nullptr;
    QLabel *Label01 = nullptr, *Label02 = nullptr;
    QLabel *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label14 = nullptr,
           *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr;
    QLineEdit *Edit12 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr,
              *Edit17 = nullptr, *Edit18 = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr;
    QRadioButton *RadioB21 = nullptr, *RadioB22 = nullptr;
    QFrame* Panel20 = nullptr;
    QLabel *Label22 = nullptr, *Label23 = nullptr, *Label33 = nullptr;
    QCheckBox *ChB241 = nullptr, *ChB242 = nullptr, *ChB251 = nullptr, *ChB252 = nullptr,
              *ChB261 = nullptr, *ChB262 = nullptr, *ChB271 = nullptr, *ChB272 = nullptr,
              *ChB281 = nullptr, *ChB282 = nullptr;
    QLabel *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr, *Label37 = nullptr,
           *Label38 = nullptr;
    QCheckBox *ChB341 = nullptr, *ChB342 = nullptr, *ChB351 = nullptr, *ChB352 = nullptr,
              *ChB361 = nullptr, *ChB362 = nullptr, *ChB381 = nullptr, *ChB382 = nullptr;
    QLabel *Label44 = nullptr, *Label45 = nullptr, *Label46 = nullptr, *Label47 = nullptr,
           *Label48 = nullptr;
    QLineEdit *Edit44 = nullptr, *Edit45 = nullptr, *Edit46 = nullptr, *Edit47 = nullptr;
    QComboBox* ComboB48 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// Empties the list and, for list number 1, adds "none", "few", "much" in
// the current language; then selects item 0 and shows its text.
void FillEvalComboItems(QComboBox* combo, int listNumber);
// 1 when the condition holds and the box is checked, else 0.
std::int32_t CheckedIf(const QCheckBox* box, bool condition);

// The help-context numbers of the dialog's controls (the dialog itself
// has 870).
std::span<const HelpContextRow> EvaluationDialogHelpContexts();

// The dialog while it exists, else null.
extern TForm3* Form3;
// Creates Form3 (hidden) unless it exists; returns it.
TForm3& CreateForm3();
// Destroys Form3 if it exists.
void DestroyForm3();

// ---- Seam ----
// Shows the dialog modally and returns its result. RunEvalDialog first
// makes the dialog a transient window of the window it blocks
// (SetDialogOwner). The default runs the dialog's own modal loop; tests fill
// and answer it without a person.
using EvalDialogRunner = int (*)(TForm3& dialog);
void SetEvalDialogRunner(EvalDialogRunner runner);
int RunEvalDialog(TForm3& dialog);

// Shared set-up of the computation tests: a scratch working directory with an
// empty report file and a weights file, the settings store pointing there,
// and helpers to read back the report lines.
#pragma once

#include "WeightRecord.h"
#include "Zav_00.h"
#include "Zav_31.h"
#include "test_support.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace comptest {

// The answers that new data gives the input pages (record field table), with
// June as the month and the weekday not yet filled.
TEventParameters DefaultEvent();

// Weights written in the test: the values of the sample weights source.
TWeightRecord SampleWeights();

TProblemsWord Word(const char* text);

// The first command-line argument the check-mode test sees.
void SetFirstArgument(std::optional<QString> arg);

class CompTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Language through the settings store (what Zav__Comp reads) and in this
    // process's own settings (what the model functions use directly).
    void SetLanguage(bool dutch);
    // The weights as the weights file holds them.
    static QByteArray WeightsBytes(const TWeightRecord& w);
    // Writes bytes as the weights file.
    void WriteWeightsFile(const QByteArray& bytes);
    void WriteWeights(const TWeightRecord& w);
    // The report file's lines (CR LF stripped), and emptying it.
    QStringList ReportLines() const;
    void ClearReport();
    // A zeroed computation state holding the event and flags.
    static TCompState State(const TEventParameters& e, bool motivation, bool check);

    QString dir_;
};

} // namespace comptest

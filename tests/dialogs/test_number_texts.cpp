// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in and out: what the panels and tables show for a figure (never
// "-0", "inf" or "nan"), and which typed texts the dialogs take as numbers.

#include <cmath>
#include <limits>

#include "dialogs/number_input.h"
#include "model/number_text.h"
#include "tests/test_support.h"

// Qt Test runs Shown and Typed once per row of the table filled by the slot of the same name
// ending in _data. Shown sends a printf format and a value through FormatNumber and compares the
// text; Typed sends a text through ReadTypedNumber and checks both the verdict and the number.
// ShownInASmallBuffer has no table and covers a text longer than its buffer.
class NumberTextsTest : public QObject {
    Q_OBJECT

private slots:
    void Shown_data();
    void Shown();
    void ShownInASmallBuffer();
    void Typed_data();
    void Typed();
};

void NumberTextsTest::Shown_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("latitude") << "%0.2f" << -33.8688 << "-33.87";
    QTest::newRow("just below zero") << "%0.2f" << -0.004 << "0.00";
    // The sign goes when the printed digits are all zero: -0.004 prints as zero and loses it,
    // -0.006 rounds to -0.01 and keeps it.
    QTest::newRow("just below zero rounds away") << "%0.2f" << -0.006 << "-0.01";
    QTest::newRow("negative zero") << "%0.2f" << -0.0 << "0.00";
    // The text stays seven characters wide: a blank stands where the minus was, so figures in a
    // column still line up.
    QTest::newRow("width kept") << "%7.2f" << -0.001 << "   0.00";
    QTest::newRow("doppler with unit") << "%7.0f Hz" << -0.4 << "      0 Hz";
    QTest::newRow("doppler negative") << "%7.0f Hz" << -512.6 << "   -513 Hz";
    QTest::newRow("one decimal") << "%0.1f" << -0.04 << "0.0";
    // Tiny, but the printed digit is 1 and not 0, so comparing the value with a small limit would
    // drop the sign wrongly.
    QTest::newRow("tiny exponent keeps its sign") << "%g" << -1e-300 << "-1e-300";
    QTest::newRow("positive") << "%7.2f Mhz" << 1296.0 << "1296.00 Mhz";
    QTest::newRow("inf") << "%7.2f" << inf << "";
    QTest::newRow("minus inf") << "%0.1f" << -inf << "";
    QTest::newRow("nan") << "%7.0f Hz" << std::nan("") << "";
}

void NumberTextsTest::Shown()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    char buffer[80];
    const QByteArray f = format.toLatin1();
    FormatNumber(buffer, sizeof buffer, f.constData(), value);
    QCOMPARE(QString::fromLatin1(buffer), text);
}

void NumberTextsTest::ShownInASmallBuffer()
{
    // Filled with x so that a missing terminator shows in the comparison. Five bytes hold four
    // characters and the closing zero, so "   0.00" is cut to "   0".
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    FormatNumber(buffer, sizeof buffer, "%7.2f", -0.001);
    QCOMPARE(QByteArray(buffer), QByteArray("   0"));
}

void NumberTextsTest::Typed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "144" << true << 144.0;
    QTest::newRow("decimal point") << "1296.1" << true << 1296.1;
    QTest::newRow("decimal comma") << "1296,1" << true << 1296.1;
    QTest::newRow("blanks around") << " \t-29.5 " << true << -29.5;
    QTest::newRow("plus sign") << "+7" << true << 7.0;
    QTest::newRow("exponent") << "1.0368e4" << true << 10368.0;
    QTest::newRow("zero") << "0" << true << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blanks") << "   " << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("number and unit") << "1296 MHz" << false << 0.0;
    QTest::newRow("unit glued on") << "45deg" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("minus infinity") << "-infinity" << false << 0.0;
    // Beyond the largest double, about 1.8e308, so it is refused instead of being stored as
    // infinity.
    QTest::newRow("overflow") << "1e400" << false << 0.0;
    QTest::newRow("two commas") << "1,296,1" << false << 0.0;
    QTest::newRow("grouped thousands") << "1,296.1" << false << 0.0;
    QTest::newRow("comma and point") << "1.296,1" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
}

void NumberTextsTest::Typed()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QFETCH(double, value);
    // No row has this value, so a write to got on a refused text shows up below.
    double got = -12345.0;
    QCOMPARE(ReadTypedNumber(text, &got), taken);
    QCOMPARE(got, taken ? value : -12345.0);  // untouched when refused
}

HALVORIN_TEST_MAIN(NumberTextsTest)
#include "test_number_texts.moc"

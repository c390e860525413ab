// SPDX-License-Identifier: GPL-3.0-or-later
// Telling UTF-8 from Latin-1 and cutting without splitting a character,
// checked against Qt's own decoder and encoder.

#include <QStringDecoder>
#include <QTest>

#include "platform/utf8.h"

// Checks the byte-string helpers with tables of cases: Qt Test runs a slot once for each row its
// _data partner adds, and the slot fetches the columns by name. Validity rows are judged twice, by
// the helper and by Qt's decoder, so a wrong expectation in the table fails too. Prefix rows state
// how many bytes must remain, while the Latin-1 test builds its own input.
class Utf8Test : public QObject {
    Q_OBJECT

private slots:
    void validity_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ASCII") << QByteArray("FN42kl Boston, MA") << true;
        QTest::newRow("two bytes") << QByteArray("G\xc3\xb6teborg") << true;
        QTest::newRow("three bytes") << QByteArray("\xe6\x9d\xb1\xe4\xba\xac") << true;
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x93\xa1") << true;
        QTest::newRow("highest code point") << QByteArray("\xf4\x8f\xbf\xbf") << true;
        QTest::newRow("Latin-1 letter") << QByteArray("G\xf6teborg") << false;
        // The letter after \x80 must not be a hex digit, or the compiler would read it as part of
        // the escape.
        QTest::newRow("lone continuation") << QByteArray("a\x80z") << false;
        QTest::newRow("cut two-byte") << QByteArray("ab\xc3") << false;
        QTest::newRow("cut four-byte") << QByteArray("\xf0\x9f\x93") << false;
        // The payload bits give 0x2F, a slash, which fits in one byte, so the longer form is
        // invalid.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong three-byte") << QByteArray("\xe0\x80\xaf") << false;
        QTest::newRow("overlong four-byte") << QByteArray("\xf0\x80\x80\xaf") << false;
        // Decodes to U+D800, a UTF-16 surrogate, which UTF-8 may not carry.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        // One past the limit: 0x100000 + 0x10000 = 0x110000.
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("F5 lead") << QByteArray("\xf5\x80\x80\x80") << false;
        QTest::newRow("FF byte") << QByteArray("\xff") << false;
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf") << true;
    }
    void validity()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(platform::IsValidUtf8(bytes.constData(), size_t(bytes.size())), valid);
        // Qt's decoder agrees.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() converts lazily; storing the result in a QString runs it, so this must precede
        // hasError().
        const QString decoded = decoder.decode(bytes);
        QCOMPARE(!decoder.hasError(), valid);
        Q_UNUSED(decoded);
    }

    void prefix_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("kept");
        QTest::newRow("fits") << QByteArray("abc") << 5 << 3;
        QTest::newRow("ASCII cut") << QByteArray("abcdef") << 4 << 4;
        QTest::newRow("before a two-byte letter") << QByteArray("abc\xc3\xb6") << 4 << 3;
        QTest::newRow("after a two-byte letter") << QByteArray("ab\xc3\xb6z") << 4 << 4;
        // Three bytes would end after F0 9F, so the cut falls back to the single "a".
        QTest::newRow("inside a four-byte one") << QByteArray("a\xf0\x9f\x93\xa1") << 3 << 1;
        QTest::newRow("nothing fits") << QByteArray("\xe6\x9d\xb1") << 2 << 0;
        // B6 looks like a continuation byte but follows no lead, so no character is split and all
        // four bytes stay.
        QTest::newRow("Latin-1 cut by bytes") << QByteArray("abc\xb6\xf6") << 4 << 4;
        QTest::newRow("zero") << QByteArray("abc") << 0 << 0;
    }
    void prefix()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, max);
        QFETCH(int, kept);
        QCOMPARE(int(platform::Utf8Prefix(bytes.constData(), size_t(bytes.size()), size_t(max))), kept);
    }

    void latin1ToUtf8()
    {
        QByteArray all;
        // The counter is an int because an 8-bit one could never reach 256 and end the loop.
        for (int c = 1; c < 256; ++c)
            all += char(c);
        const std::string converted = platform::Latin1ToUtf8(all.constData(), size_t(all.size()));
        QCOMPARE(QByteArray::fromStdString(converted), QString::fromLatin1(all).toUtf8());
    }
};

QTEST_GUILESS_MAIN(Utf8Test)
#include "test_utf8.moc"

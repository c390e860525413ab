// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_text.h"

#include <QList>

#include "platform/utf8.h"

namespace ini {

namespace {

// Lines are kept as offsets, not copies, so that WithValue can splice the original bytes around
// them.
struct LineView {
    int begin = 0;  // offsets into the content; end excludes the line feed
    int end = 0;
};

QList<LineView> Lines(const QByteArray& content)
{
    QList<LineView> lines;
    int begin = 0;
    // A last line without a line feed still counts, but a final line feed opens no extra empty
    // line: "a\nb\n" gives {0, 1} and {2, 3}.
    while (begin < content.size()) {
        int end = content.indexOf('\n', begin);
        const int next = end < 0 ? int(content.size()) : end + 1;
        if (end < 0)
            end = int(content.size());
        lines.append({begin, end});
        begin = next;
    }
    return lines;
}

bool IsBlank(char c)
{
    // Line feeds never get here, and counting the CR as blank is what lets CR LF files parse like
    // LF ones.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The line without its CR and surrounding blanks.
QByteArray Trimmed(const QByteArray& content, const LineView& line)
{
    int b = line.begin, e = line.end;
    while (b < e && IsBlank(content[b]))
        ++b;
    while (e > b && IsBlank(content[e - 1]))
        --e;
    return content.mid(b, e - b);
}

// A group header's name, or a null array for any other line.
QByteArray GroupName(const QByteArray& trimmed)
{
    if (!trimmed.startsWith('['))
        return QByteArray();
    // A header without its bracket is taken to the end of the line: "[A" has close = 2, so mid(1,
    // 1) gives "A".
    int close = trimmed.lastIndexOf(']');
    if (close < 0)
        close = int(trimmed.size());
    QByteArray name = trimmed.mid(1, close - 1).trimmed();
    // Callers recognise a header by a name that is not null. "[]" must therefore give an empty
    // name that is not null, or its keys would count towards the group before it.
    if (name.isNull())
        name = QByteArray("");
    return name;
}

bool IsComment(const QByteArray& trimmed)
{
    return trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#');
}

// Key and raw value of a "key=value" line; false for any other line.
bool KeyLine(const QByteArray& trimmed, QByteArray* key, QByteArray* value)
{
    if (IsComment(trimmed) || trimmed.startsWith('['))
        return false;
    // The first "=" separates; later ones belong to the value.
    const int equals = trimmed.indexOf('=');
    if (equals < 0)
        return false;
    *key = trimmed.left(equals).trimmed();
    *value = trimmed.mid(equals + 1);
    return true;
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value part of a line (after "="), whose line end and trailing blanks
// are already gone.
QString Unescape(QByteArray raw)
{
    // Blanks inside quotes survive, since the quote itself stops this loop, as it stops the
    // trimming at the line's end.
    int lead = 0;
    while (lead < raw.size() && IsBlank(raw[lead]))
        ++lead;
    raw.remove(0, lead);
    // The encoding is decided for each value by itself, so one Latin-1 line does not change how
    // the others are read.
    const QString text = platform::IsValidUtf8(raw.constData(), size_t(raw.size())) ? QString::fromUtf8(raw)
                                                                                      : QString::fromLatin1(raw);
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            continue;  // quotes only keep commas and blanks from being taken apart
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash with nothing after it is dropped.
        if (++i >= text.size())
            break;
        const QChar e = text[i];
        switch (e.unicode()) {
        case 'a': out += QChar(7); break;
        case 'b': out += QChar(8); break;
        case 'f': out += QChar(12); break;
        case 'n': out += QChar(10); break;
        case 'r': out += QChar(13); break;
        case 't': out += QChar(9); break;
        case 'v': out += QChar(11); break;
        case 'x': {
            uint code = 0;
            // Takes every hex digit that follows, not a fixed number, and keeps the low 16 bits:
            // "\x12345" gives 0x2345. Escape has to guard against this greed.
            while (i + 1 < text.size() && HexValue(text[i + 1]) >= 0)
                code = ((code << 4) | uint(HexValue(text[++i]))) & 0xffff;
            out += QChar(char16_t(code));
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                // Octal digits are gathered the same way: "\101" runs 1, 8, 65 and gives "A".
                uint code = uint(e.unicode() - '0');
                while (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'7')
                    code = ((code << 3) | uint(text[++i].unicode() - '0')) & 0xffff;
                out += QChar(char16_t(code));
            } else {
                // An escaped quote or backslash comes out here as itself.
                out += e;
            }
        }
    }
    return out;
}

}  // namespace

bool Find(const QByteArray& content, const char* group, const char* key, QString* value)
{
    // Keys ahead of the first header belong to this group; WithValue starts the same way, so both
    // see the same lines.
    QByteArray current("General");
    bool found = false;
    QByteArray raw;
    for (const LineView& line : Lines(content)) {
        const QByteArray trimmed = Trimmed(content, line);
        const QByteArray name = GroupName(trimmed);
        if (!name.isNull()) {
            current = name;
            continue;
        }
        QByteArray k, v;
        // No early exit: a later duplicate overrides an earlier one, and WithValue replaces that
        // same last line. Group and key are compared with case.
        if (current == group && KeyLine(trimmed, &k, &v) && k == key) {
            raw = v;
            found = true;
        }
    }
    if (!found)
        return false;
    QString text = Unescape(raw);
    if (text == QLatin1String("@Invalid()"))
        return false;
    // Undoes the "@" that Escape puts in front. The other form has an 11-character prefix and a
    // closing bracket, 12 in all: "@ByteArray(ab)" has 14 characters, so mid(11, 2) gives "ab".
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(u')'))
        text = text.mid(11, text.size() - 12);
    if (value)
        *value = text;
    return true;
}

QByteArray Escape(const QString& text)
{
    QByteArray out;
    // Blanks at either end would be trimmed away on reading unless quoted.
    bool quote = text.startsWith(u' ') || text.startsWith(u'\t') || text.endsWith(u' ') || text.endsWith(u'\t');
    // Doubling a leading "@" keeps a text such as "@Invalid()" from being read as the marker; Find
    // takes one off again.
    if (text.startsWith(u'@'))
        out += '@';
    bool escapeHexDigit = false;  // after \x, a hex digit would join the number
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == ',' || u == ';' || u == '=' || u == '#')
            quote = true;
        // Character 1 followed by "a" is written "\x1\x61", since "\x1a" would read as one
        // character. The flag stays set after such an escape, so a whole run of hex digits is
        // escaped until another character ends it.
        if (escapeHexDigit && HexValue(c) >= 0) {
            out += "\\x" + QByteArray::number(uint(u), 16);
            continue;
        }
        escapeHexDigit = false;
        switch (u) {
        case 7: out += "\\a"; break;
        case 8: out += "\\b"; break;
        case 9: out += "\\t"; break;
        case 10: out += "\\n"; break;
        case 11: out += "\\v"; break;
        case 12: out += "\\f"; break;
        case 13: out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (u < 0x20 || u == 0x7f) {
                out += "\\x" + QByteArray::number(uint(u), 16);
                escapeHexDigit = true;
            } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                // Both halves of a surrogate pair are encoded together, because neither has a
                // UTF-8 form alone; the extra step then skips the second half.
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(c).toUtf8();
            }
        }
    }
    // The quotes go outside the added "@" as well, which works because Unescape removes them
    // before Find looks for "@@".
    if (quote)
        out = '"' + out + '"';
    return out;
}

QByteArray WithValue(const QByteArray& content, const char* group, const char* key, const QByteArray& value)
{
    const QList<LineView> lines = Lines(content);
    QByteArray current("General");
    int replace = -1;       // the line holding the key
    // Comments and blank lines do not move this, so a new key lands above the blank line that
    // parts its group from the next.
    int lastInGroup = -1;   // the group's header or last key line
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = Trimmed(content, lines[i]);
        const QByteArray name = GroupName(trimmed);
        if (!name.isNull()) {
            current = name;
            if (current == group)
                lastInGroup = i;
            continue;
        }
        QByteArray k, v;
        if (current == group && KeyLine(trimmed, &k, &v)) {
            lastInGroup = i;
            if (k == key)
                replace = i;
        }
    }
    // The value goes in as it stands, so it must already be escaped: a raw line feed would break
    // the entry in two.
    const QByteArray newLine = QByteArray(key) + '=' + value;
    if (replace >= 0) {
        const LineView& line = lines[replace];
        // A CR LF file stays CR LF.
        const bool cr = line.end > line.begin && content[line.end - 1] == '\r';
        // The line's range includes its CR but not its line feed, so the CR has to be put back
        // while the line feed comes with the remainder.
        return content.left(line.begin) + newLine + (cr ? "\r" : "") + content.mid(line.end);
    }
    if (lastInGroup >= 0) {
        const LineView& line = lines[lastInGroup];
        const bool cr = line.end > line.begin && content[line.end - 1] == '\r';
        const QByteArray ending = cr ? "\r\n" : "\n";
        // Only a last line without a line feed reaches the end of the content; it needs one before
        // the new line can follow.
        if (line.end >= content.size())
            return content + ending + newLine + ending;
        // Adding y=2 to [A] in "[A]\nx=1\n\n[B]\n" finds x=1 ending at 7, so the text is split at
        // 8 and the new line goes before the blank one.
        return content.left(line.end + 1) + newLine + ending + content.mid(line.end + 1);
    }
    QByteArray out = content;
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    // A blank line sets the new group off from what precedes it; an empty file starts directly
    // with the header.
    if (!out.isEmpty())
        out += '\n';
    return out + '[' + group + "]\n" + newLine + '\n';
}

}  // namespace ini

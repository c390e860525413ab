// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_text.h"

#include <QList>

#include "platform/utf8.h"

namespace ini {

namespace {

// CR LF, LF and a CR alone each end a line, as in the station lists: a file
// from an old Mac editor is as many lines as it shows.
struct LineView {
    // The three offsets keep begin <= end <= next, and next == end only on a last line that has no
    // line end.
    int begin = 0;  // offsets into the content; end excludes the line end
    int end = 0;
    int next = 0;  // where the next line begins (end plus the line end's length)
};

// Empty content has no lines, and a line end at the very end does not start another, empty line.
// For "a\r\nb" the result is {0, 1, 3} and {3, 4, 4}.
QList<LineView> Lines(const QByteArray& content)
{
    QList<LineView> lines;
    const int size = int(content.size());
    int begin = 0;
    while (begin < size) {
        int end = begin;
        while (end < size && content[end] != '\n' && content[end] != '\r')
            ++end;
        int next = end;
        if (next < size)
            next += (content[next] == '\r' && next + 1 < size && content[next + 1] == '\n') ? 2 : 1;
        lines.append({begin, end, next});
        begin = next;
    }
    return lines;
}

// Empty for a last line without a line end, which is why WithValue tests for that case before
// copying a line's ending.
QByteArray EndingOf(const QByteArray& content, const LineView& line)
{
    return content.mid(line.end, line.next - line.end);
}

// The line end the file uses (its first), for lines added to it.
QByteArray FileEnding(const QByteArray& content, const QList<LineView>& lines)
{
    for (const LineView& line : lines)
        if (line.next > line.end)
            return EndingOf(content, line);
    return QByteArray("\n");
}

bool IsBlank(char c)
{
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
    // The last bracket closes the name, so a name may itself hold ']' and text after the bracket
    // is ignored. Without one, the name runs to the end of the line.
    int close = trimmed.lastIndexOf(']');
    if (close < 0)
        close = int(trimmed.size());
    QByteArray name = trimmed.mid(1, close - 1).trimmed();
    // Callers tell a header from other lines by isNull alone, so a header with an empty name, such
    // as "[]", has to come back empty but not null.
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
    // The first '=' divides the line, so a value may hold more of them: "a=b=c" is key "a" with
    // value "b=c".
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
    // Blanks inside quotes survive, because the loop stops at the opening quote.
    int lead = 0;
    while (lead < raw.size() && IsBlank(raw[lead]))
        ++lead;
    raw.remove(0, lead);
    // The choice is made for the value as a whole: one malformed sequence makes all of its bytes
    // read as Latin-1.
    const QString text =
        platform::IsValidUtf8(raw.constData(), size_t(raw.size())) ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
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
            // Takes as many hex digits as follow, not a fixed number, and keeps the low 16 bits:
            // \x1F600 gives 0xF600. Escape has to guard the character after such an escape for
            // this reason.
            while (i + 1 < text.size() && HexValue(text[i + 1]) >= 0)
                code = ((code << 4) | uint(HexValue(text[++i]))) & 0xffff;
            out += QChar(char16_t(code));
            break;
        }
        default:
            if (e >= u'0' && e <= u'7') {
                uint code = uint(e.unicode() - '0');
                // Octal works the same way: \101 runs through 1 and 8 to 65, the letter A.
                while (i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'7')
                    code = ((code << 3) | uint(text[++i].unicode() - '0')) & 0xffff;
                out += QChar(char16_t(code));
            } else {
                // Any other escaped character stands for itself, which covers \" and \\.
                out += e;
            }
        }
    }
    return out;
}

}  // namespace

bool Find(const QByteArray& content, const char* group, const char* key, QString* value)
{
    // Keys ahead of the first header belong to the group General; WithValue starts from the same
    // name so that both find the same line.
    QByteArray current("General");
    bool found = false;
    QByteArray raw;
    for (const LineView& line : Lines(content)) {
        const QByteArray trimmed = Trimmed(content, line);
        const QByteArray name = GroupName(trimmed);
        if (!name.isNull()) {
            // A group may be opened more than once; its keys count in each such part.
            current = name;
            continue;
        }
        QByteArray k, v;
        if (current == group && KeyLine(trimmed, &k, &v) && k == key) {
            // Later matches overwrite earlier ones, and decoding waits until the last is known.
            raw = v;
            found = true;
        }
    }
    if (!found)
        return false;
    QString text = Unescape(raw);
    // Escape doubles a leading '@', so a text that really is "@Invalid()" arrives here as
    // "@@Invalid()" and is not taken for an absent value.
    if (text == QLatin1String("@Invalid()"))
        return false;
    // Drops one '@' of the pair. In the next case the wrapper's 11 leading characters and its
    // closing bracket go: "@ByteArray(abc)" has 15 characters, so 3 are kept from offset 11.
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("@ByteArray(")) && text.endsWith(u')'))
        text = text.mid(11, text.size() - 12);
    // A null value pointer just asks whether the key is there.
    if (value)
        *value = text;
    return true;
}

QByteArray Escape(const QString& text)
{
    QByteArray out;
    // Blanks at either end would be trimmed on reading unless quotes enclose them.
    bool quote = text.startsWith(u' ') || text.startsWith(u'\t') || text.endsWith(u' ') || text.endsWith(u'\t');
    if (text.startsWith(u'@'))
        out += '@';
    bool escapeHexDigit = false;  // after \x, a hex digit would join the number
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == ',' || u == ';' || u == '=' || u == '#')
            quote = true;
        // The flag stays set here, so a run of hex digits is escaped throughout: character 1
        // followed by "AB" becomes \x1\x41\x42. Written plainly, \x1AB would read back as one
        // character.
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
                // Both halves of a surrogate pair are encoded together, since neither half is a
                // character by itself.
                out += text.mid(i, 2).toUtf8();
                ++i;
            } else {
                out += QString(c).toUtf8();
            }
        }
    }
    if (quote)
        out = '"' + out + '"';
    return out;
}

QByteArray WithValue(const QByteArray& content, const char* group, const char* key, const QByteArray& value)
{
    const QList<LineView> lines = Lines(content);
    QByteArray current("General");
    int replace = -1;  // the line holding the key
    int lastInGroup = -1;  // the group's header or last key line
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = Trimmed(content, lines[i]);
        const QByteArray name = GroupName(trimmed);
        if (!name.isNull()) {
            current = name;
            // The header counts as a place to insert after, so a group without keys gets its first
            // one directly below the header.
            if (current == group)
                lastInGroup = i;
            continue;
        }
        QByteArray k, v;
        if (current == group && KeyLine(trimmed, &k, &v)) {
            // Comments and blank lines do not move this mark, so a new key goes in ahead of those
            // that trail the group.
            lastInGroup = i;
            // The last match wins, as in Find; changing an earlier duplicate would have no effect
            // on what is read.
            if (k == key)
                replace = i;
        }
    }
    const QByteArray newLine = QByteArray(key) + '=' + value;
    if (replace >= 0) {
        const LineView& line = lines[replace];
        // The tail starts at the line's end offset, not at next, so the line keeps its own line
        // end.
        return content.left(line.begin) + newLine + content.mid(line.end);
    }
    const QByteArray ending = FileEnding(content, lines);
    if (lastInGroup >= 0) {
        const LineView& line = lines[lastInGroup];
        // The unfinished line needs its ending first, or the new key would be glued to its text.
        if (line.next == line.end)  // the last line, without a line end
            return content + ending + newLine + ending;
        return content.left(line.next) + newLine + EndingOf(content, line) + content.mid(line.next);
    }
    QByteArray out = content;
    // Completes an unfinished last line; the next step then adds a blank line before the new
    // group. Empty content gets neither and begins with the header.
    if (!lines.isEmpty() && lines.last().next == lines.last().end)
        out += ending;
    if (!out.isEmpty())
        out += ending;
    return out + '[' + group + ']' + ending + newLine + ending;
}

}  // namespace ini

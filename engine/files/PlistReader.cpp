/*
 * Parses the XML with tinyxml2, then walks the element tree recursively to build one nested Value.
 * read checks the outer shape and hands the top object to readValue, which picks a reader by
 * element name; dictionaries and arrays come back to readValue for their contents, one level
 * deeper. A failing step stores its message and returns false, and that false travels straight up
 * to read, which logs it and returns a null Value. readMap and readVector then check the type of
 * the top object.
 */
#include "engine/files/PlistReader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {
const char* const kTag = "plist";
// Deeper nesting than any sheet or particle file has; bounds the recursion on hostile input.
const int kMaxDepth = 128;

// Holds the first fault of one document, so each read needs a fresh instance. The read methods
// return true with out filled, or false with fault set; after false, out may be half filled and
// must be dropped, as read does.
struct Reader {
    std::string source;
    std::string fault;

    // Returns false so that a caller can record the fault and leave in one statement. An earlier
    // message is kept, since the first fault is the one that stopped the reading. A null element
    // just leaves out the line number.
    bool fail(const tinyxml2::XMLElement* element, const std::string& what)
    {
        if (fault.empty())
            fault = what + (element ? " (line " + std::to_string(element->GetLineNum()) + ")" : std::string());
        return false;
    }

    // Numbers and dates may be written with blanks or line breaks around them. For "  42\n" begin
    // is 2 and end is 3, so substr(2, 2) gives "42". Null or all-blank text gives an empty string,
    // which the callers refuse.
    static std::string trimmed(const char* text)
    {
        std::string s = text ? text : "";
        size_t begin = s.find_first_not_of(" \t\r\n");
        if (begin == std::string::npos)
            return std::string();
        size_t end = s.find_last_not_of(" \t\r\n");
        return s.substr(begin, end - begin + 1);
    }

    bool readInteger(const tinyxml2::XMLElement* element, Value& out)
    {
        std::string text = trimmed(element->GetText());
        // strtoll sets errno on overflow but does not clear it on success, so a value left by an
        // earlier call would look like ERANGE here.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // The empty check is needed because strtoll on "" also stops at the terminator. In "12px"
        // end stops at the p, so the text is refused instead of being read as 12.
        if (text.empty() || *end != '\0' || errno == ERANGE)
            return fail(element, "bad integer \"" + text + "\"");
        // 2147483647 stays an int, while 3000000000 becomes the double 3000000000.0. Above 2^53 a
        // double can no longer hold each integer, so such values may be rounded.
        out = (v >= INT_MIN && v <= INT_MAX) ? Value(static_cast<int>(v)) : Value(static_cast<double>(v));
        return true;
    }

    bool readReal(const tinyxml2::XMLElement* element, Value& out)
    {
        std::string text = trimmed(element->GetText());
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // strtod accepts "inf" and "nan" and turns 1e999 into infinity; the isfinite test refuses
        // all three.
        if (text.empty() || *end != '\0' || !std::isfinite(v))
            return fail(element, "bad real \"" + text + "\"");
        out = Value(v);
        return true;
    }

    static int base64Digit(char c)
    {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    }

    // Decodes as a stream: each digit adds six bits, and a byte is taken as soon as eight are
    // waiting. In "TWFu" the digits 19 and 22 make 12 bits, the top eight give 77 ('M') and four
    // stay for the next byte. An empty element gives an empty string.
    bool readData(const tinyxml2::XMLElement* element, Value& out)
    {
        const char* text = element->GetText();
        std::string bytes;
        unsigned int bits = 0;
        int count = 0;
        bool padding = false;
        for (const char* p = text ? text : ""; *p; ++p) {
            char c = *p;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            // Padding carries no bits. Once it is seen only blanks and more padding may follow; a
            // further digit is a fault.
            if (c == '=') {
                padding = true;
                continue;
            }
            int digit = base64Digit(c);
            if (digit < 0 || padding)
                return fail(element, "bad base64 in <data>");
            // Bytes already taken are not cleared from bits. They move up and fall off the top of
            // the unsigned value, and the 0xFF mask below hides those still there.
            bits = (bits << 6) | static_cast<unsigned int>(digit);
            count += 6;
            if (count >= 8) {
                count -= 8;
                bytes += static_cast<char>((bits >> count) & 0xFF);
            }
        }
        // Bits left over at the end are dropped: "TQ==" gives 12 bits, one byte 'M' and four
        // unused bits.
        out = Value(std::move(bytes));
        return true;
    }

    bool readDate(const tinyxml2::XMLElement* element, Value& out)
    {
        // The form property lists write: YYYY-MM-DDTHH:MM:SSZ.
        std::string text = trimmed(element->GetText());
        int year, month, day, hour, minute, second;
        char zone = 0;
        int used = 0;
        // The %n stores how many characters were consumed and is not counted in the result, hence
        // 7 for eight targets. Comparing it with the text length refuses anything after the Z. The
        // day is checked only against 31, not against the month, and second 60 is let through, as
        // a leap second needs.
        if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second,
                        &zone, &used) != 7 ||
            zone != 'Z' || static_cast<size_t>(used) != text.size() || month < 1 || month > 12 || day < 1 ||
            day > 31 || hour > 23 || minute > 59 || second > 60)
            return fail(element, "bad date \"" + text + "\"");
        out = Value(text);
        return true;
    }

    // Children must alternate between a key and its value, so the loop advances two elements at a
    // time. FirstChildElement and NextSiblingElement pass over text and comments, so the layout
    // between the tags does not matter.
    bool readDict(const tinyxml2::XMLElement* element, Value& out, int depth)
    {
        ValueMap& map = out.asValueMap();
        for (const tinyxml2::XMLElement* key = element->FirstChildElement(); key;) {
            if (std::strcmp(key->Name(), "key") != 0)
                return fail(key, std::string("<") + key->Name() + "> where a <key> belongs");
            const tinyxml2::XMLElement* value = key->NextSiblingElement();
            if (!value)
                return fail(key, "<key> without a value");
            Value item;
            if (!readValue(value, item, depth + 1))
                return false;
            // The item is stored only after it was read completely. A repeated key replaces the
            // earlier value, and a key without text is stored under the empty string.
            map[key->GetText() ? key->GetText() : ""] = std::move(item);
            key = value->NextSiblingElement();
        }
        return true;
    }

    bool readArray(const tinyxml2::XMLElement* element, Value& out, int depth)
    {
        ValueVector& vector = out.asValueVector();
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Value item;
            if (!readValue(child, item, depth + 1))
                return false;
            vector.push_back(std::move(item));
        }
        return true;
    }

    bool readValue(const tinyxml2::XMLElement* element, Value& out, int depth)
    {
        // The top object has depth 0 and each dict or array adds one, so depth 128 is still read
        // and 129 is refused. Checking here covers both containers, because their contents pass
        // through this method.
        if (depth > kMaxDepth)
            return fail(element, "nesting deeper than " + std::to_string(kMaxDepth));
        const char* name = element->Name();
        if (std::strcmp(name, "dict") == 0)
            return readDict(element, out, depth);
        if (std::strcmp(name, "array") == 0)
            return readArray(element, out, depth);
        if (std::strcmp(name, "string") == 0) {
            out = Value(element->GetText() ? element->GetText() : "");
            return true;
        }
        if (std::strcmp(name, "integer") == 0)
            return readInteger(element, out);
        if (std::strcmp(name, "real") == 0)
            return readReal(element, out);
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            // Only "true" and "false" reach this line, so the first letter is enough to tell them
            // apart.
            out = Value(name[0] == 't');
            return true;
        }
        if (std::strcmp(name, "data") == 0)
            return readData(element, out);
        if (std::strcmp(name, "date") == 0)
            return readDate(element, out);
        return fail(element, std::string("unknown element <") + name + ">");
    }
};
} // namespace

Value PlistReader::read(const char* bytes, size_t size, const std::string& source)
{
    if (!bytes || size == 0) {
        log::error(kTag, "%s: empty property list", source.c_str());
        return Value();
    }
    // The first argument makes tinyxml2 translate entities such as &amp;. Whitespace is preserved
    // because it may matter in a string, which is why the number and date readers trim for
    // themselves.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes, size) != tinyxml2::XML_SUCCESS) {
        log::error(kTag, "%s: not well-formed XML: %s", source.c_str(), document.ErrorStr());
        return Value();
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* top = root ? root->FirstChildElement() : nullptr;
    // The root is tested before its name is used. An empty <plist> fails on top, and one with two
    // objects fails on the sibling test.
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !top || top->NextSiblingElement()) {
        log::error(kTag, "%s: not a property list (one <plist> with one object inside)", source.c_str());
        return Value();
    }
    Reader reader{source, std::string()};
    Value result;
    if (!reader.readValue(top, result, 0)) {
        log::error(kTag, "%s: %s", source.c_str(), reader.fault.c_str());
        return Value();
    }
    return result;
}

ValueMap PlistReader::readMap(const char* bytes, size_t size, const std::string& source)
{
    Value root = read(bytes, size, source);
    // read has already logged the fault, so a second line here would only repeat it.
    if (root.isNull())
        return ValueMap();
    if (root.getType() != Value::Type::MAP) {
        log::error(kTag, "%s: the top object is not a <dict>", source.c_str());
        return ValueMap();
    }
    // The map belongs to the local root, which is about to go away, so its contents can be moved
    // out instead of copied.
    return std::move(root.asValueMap());
}

ValueVector PlistReader::readVector(const char* bytes, size_t size, const std::string& source)
{
    Value root = read(bytes, size, source);
    if (root.isNull())
        return ValueVector();
    if (root.getType() != Value::Type::VECTOR) {
        log::error(kTag, "%s: the top object is not an <array>", source.c_str());
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

} // namespace engine

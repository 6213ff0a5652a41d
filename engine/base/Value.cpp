/*
 * Stores a tagged value: _type says which member is in use, scalars share the _field union, text
 * sits in _string and containers hang off owned pointers. The rule the rest leans on is that a
 * container's pointer is set whenever _type names that container; the constructors, reset and
 * copyFrom see to it, and a move leaves its source as NONE. Assignments either reset the value and
 * write the new scalar, or build a temporary and move it in. Getters convert on the fly and change
 * nothing, except that the non-const container getters may replace the contents.
 */
#include "engine/base/Value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace engine {

namespace {
// Const container getters return references, so a type mismatch needs an object that outlives the
// call; these are shared by all values.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

std::string formatNumber(const char* format, double v)
{
    // Both formats used here give far fewer than 64 characters, even with sign and exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, v);
    return buffer;
}
} // namespace

const Value Value::Null;

Value::Value() = default;
Value::Value(unsigned char v) : _type(Type::BYTE) { _field.byteVal = v; }
Value::Value(int v) : _type(Type::INTEGER) { _field.intVal = v; }
Value::Value(unsigned int v) : _type(Type::UNSIGNED) { _field.unsignedVal = v; }
Value::Value(float v) : _type(Type::FLOAT) { _field.floatVal = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _field.doubleVal = v; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _field.boolVal = v; }
// A null pointer becomes empty text, not a NONE value.
Value::Value(const char* v) : _type(Type::STRING), _string(v ? v : "") {}
Value::Value(const std::string& v) : _type(Type::STRING), _string(v) {}
Value::Value(std::string&& v) : _type(Type::STRING), _string(std::move(v)) {}
Value::Value(const ValueVector& v) : _type(Type::VECTOR), _vector(new ValueVector(v)) {}
Value::Value(ValueVector&& v) : _type(Type::VECTOR), _vector(new ValueVector(std::move(v))) {}
Value::Value(const ValueMap& v) : _type(Type::MAP), _map(new ValueMap(v)) {}
Value::Value(ValueMap&& v) : _type(Type::MAP), _map(new ValueMap(std::move(v))) {}
Value::Value(const ValueMapIntKey& v) : _type(Type::INT_KEY_MAP), _intKeyMap(new ValueMapIntKey(v)) {}
Value::Value(ValueMapIntKey&& v) : _type(Type::INT_KEY_MAP), _intKeyMap(new ValueMapIntKey(std::move(v))) {}
Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept
    : _type(other._type), _field(other._field), _string(std::move(other._string)),
      _vector(std::move(other._vector)), _map(std::move(other._map)), _intKeyMap(std::move(other._intKeyMap))
{
    // The container pointers were moved out and are null now, so keeping the old type would make
    // getters dereference null.
    other._type = Type::NONE;
}
Value::~Value() = default;

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // The source may live inside this value's own container: copy it out first.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    // Moving onto itself would end in NONE with the contents lost.
    if (this != &other) {
        _type = other._type;
        _field = other._field;
        _string = std::move(other._string);
        _vector = std::move(other._vector);
        _map = std::move(other._map);
        _intKeyMap = std::move(other._intKeyMap);
        other._type = Type::NONE;
    }
    return *this;
}

// The number arrives by value before reset wipes the old contents, so v = v.asInt() works.
Value& Value::operator=(unsigned char v) { reset(Type::BYTE); _field.byteVal = v; return *this; }
Value& Value::operator=(int v) { reset(Type::INTEGER); _field.intVal = v; return *this; }
Value& Value::operator=(unsigned int v) { reset(Type::UNSIGNED); _field.unsignedVal = v; return *this; }
Value& Value::operator=(float v) { reset(Type::FLOAT); _field.floatVal = v; return *this; }
Value& Value::operator=(double v) { reset(Type::DOUBLE); _field.doubleVal = v; return *this; }
Value& Value::operator=(bool v) { reset(Type::BOOLEAN); _field.boolVal = v; return *this; }
// This and the forms below build the new value before touching the old, since the argument may
// point into this value's own text or container.
Value& Value::operator=(const char* v) { return *this = Value(v); }
Value& Value::operator=(const std::string& v) { return *this = Value(v); }
Value& Value::operator=(const ValueVector& v) { return *this = Value(v); }
Value& Value::operator=(const ValueMap& v) { return *this = Value(v); }
Value& Value::operator=(const ValueMapIntKey& v) { return *this = Value(v); }

bool Value::operator==(const Value& other) const
{
    // Types are compared before contents, so INTEGER 1 and DOUBLE 1.0 are unequal although asInt
    // gives 1 for both.
    if (_type != other._type)
        return false;
    switch (_type) {
    case Type::NONE: return true;
    case Type::BYTE: return _field.byteVal == other._field.byteVal;
    case Type::INTEGER: return _field.intVal == other._field.intVal;
    case Type::UNSIGNED: return _field.unsignedVal == other._field.unsignedVal;
    case Type::FLOAT: return _field.floatVal == other._field.floatVal;
    case Type::DOUBLE: return _field.doubleVal == other._field.doubleVal;
    case Type::BOOLEAN: return _field.boolVal == other._field.boolVal;
    case Type::STRING: return _string == other._string;
    // Compares element by element, coming back to this operator for nested values.
    case Type::VECTOR: return *_vector == *other._vector;
    case Type::MAP: return *_map == *other._map;
    case Type::INT_KEY_MAP: return *_intKeyMap == *other._intKeyMap;
    }
    return false;
}

// Keeps the low eight bits of the integer: 300 reads as 44.
unsigned char Value::asByte() const { return static_cast<unsigned char>(asInt()); }

namespace {
int saturatedInt(double value)
{
    // Only NaN differs from itself.
    if (!(value == value))
        return 0;
    // The ends are tested before the cast, which then only sees values that fit and drops the
    // fraction: 2.9 gives 2 and -2.9 gives -2, while 3e9 has already returned 2147483647.
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}
} // namespace

int Value::asInt() const
{
    switch (_type) {
    case Type::BYTE: return _field.byteVal;
    case Type::INTEGER: return _field.intVal;
    case Type::UNSIGNED: return static_cast<int>(_field.unsignedVal);
    case Type::FLOAT: return saturatedInt(_field.floatVal);
    case Type::DOUBLE: return saturatedInt(_field.doubleVal);
    case Type::BOOLEAN: return _field.boolVal ? 1 : 0;
    // strtol reads leading digits and stops at the rest: "12abc" gives 12, "abc" gives 0.
    // "3000000000" gives 2147483647, through saturatedInt where long has 64 bits and through
    // strtol's own limit where it has 32.
    case Type::STRING: return saturatedInt(static_cast<double>(std::strtol(_string.c_str(), nullptr, 10)));
    default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const
{
    if (_type == Type::UNSIGNED)
        return _field.unsignedVal;
    // Text is parsed as unsigned on its own, since asInt would cap "4000000000" at 2147483647.
    if (_type == Type::STRING)
        return static_cast<unsigned int>(std::strtoul(_string.c_str(), nullptr, 10));
    return static_cast<unsigned int>(asInt());
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const
{
    switch (_type) {
    case Type::BYTE: return _field.byteVal;
    case Type::INTEGER: return _field.intVal;
    case Type::UNSIGNED: return _field.unsignedVal;
    case Type::FLOAT: return _field.floatVal;
    case Type::DOUBLE: return _field.doubleVal;
    case Type::BOOLEAN: return _field.boolVal ? 1.0 : 0.0;
    case Type::STRING: return std::strtod(_string.c_str(), nullptr);
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BYTE: return _field.byteVal != 0;
    case Type::INTEGER: return _field.intVal != 0;
    case Type::UNSIGNED: return _field.unsignedVal != 0;
    case Type::FLOAT: return _field.floatVal != 0.0f;
    case Type::DOUBLE: return _field.doubleVal != 0.0;
    case Type::BOOLEAN: return _field.boolVal;
    case Type::STRING: return !(_string.empty() || _string == "0" || _string == "false");
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::BYTE: return std::to_string(_field.byteVal);
    case Type::INTEGER: return std::to_string(_field.intVal);
    case Type::UNSIGNED: return std::to_string(_field.unsignedVal);
    // Seven digits hide the rounding of float: 0.1f prints as 0.1, where nine would give
    // 0.100000001.
    case Type::FLOAT: return formatNumber("%.7g", _field.floatVal);
    case Type::DOUBLE: return formatNumber("%.16g", _field.doubleVal);
    case Type::BOOLEAN: return _field.boolVal ? "true" : "false";
    case Type::STRING: return _string;
    // NONE and the containers have no text form here; getDescription shows their contents.
    default: return std::string();
    }
}

ValueVector& Value::asValueVector()
{
    if (_type != Type::VECTOR)
        reset(Type::VECTOR);
    // The reference stays good only until the value is reset, assigned or destroyed.
    return *_vector;
}
const ValueVector& Value::asValueVector() const { return _type == Type::VECTOR ? *_vector : kEmptyVector; }

ValueMap& Value::asValueMap()
{
    if (_type != Type::MAP)
        reset(Type::MAP);
    return *_map;
}
const ValueMap& Value::asValueMap() const { return _type == Type::MAP ? *_map : kEmptyMap; }

ValueMapIntKey& Value::asIntKeyMap()
{
    if (_type != Type::INT_KEY_MAP)
        reset(Type::INT_KEY_MAP);
    return *_intKeyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const { return _type == Type::INT_KEY_MAP ? *_intKeyMap : kEmptyIntKeyMap; }

void Value::clear() { reset(Type::NONE); }

void Value::reset(Type type)
{
    // Everything is emptied, so nothing of the former type lingers, and a container type gets a
    // fresh container at once to keep its pointer non-null.
    _field = {};
    _string.clear();
    _vector.reset();
    _map.reset();
    _intKeyMap.reset();
    _type = type;
    if (type == Type::VECTOR)
        _vector.reset(new ValueVector());
    else if (type == Type::MAP)
        _map.reset(new ValueMap());
    else if (type == Type::INT_KEY_MAP)
        _intKeyMap.reset(new ValueMapIntKey());
}

// Only the copy constructor calls this, on a new object whose pointers are null; it would not drop
// a container already there. Containers are copied deeply.
void Value::copyFrom(const Value& other)
{
    _type = other._type;
    _field = other._field;
    _string = other._string;
    if (other._vector)
        _vector.reset(new ValueVector(*other._vector));
    if (other._map)
        _map.reset(new ValueMap(*other._map));
    if (other._intKeyMap)
        _intKeyMap.reset(new ValueMapIntKey(*other._intKeyMap));
}

std::string Value::getDescription() const
{
    std::string out;
    describe(out, 0);
    return out;
}

void Value::describe(std::string& out, int depth) const
{
    // Two spaces a level: at depth 0 items are indented by 2 and the closing bracket by 0, at
    // depth 1 by 4 and 2.
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<size_t>(depth) * 2, ' ');
    switch (_type) {
    case Type::NONE: out += "null"; break;
    case Type::STRING: out += "\"" + _string + "\""; break;
    case Type::VECTOR:
        out += "[\n";
        for (const Value& item : *_vector) {
            out += indent;
            item.describe(out, depth + 1);
            out += "\n";
        }
        out += closing + "]";
        break;
    case Type::MAP:
        out += "{\n";
        // An unordered map has no fixed order, so equal values may print their entries
        // differently.
        for (const auto& item : *_map) {
            out += indent + item.first + ": ";
            item.second.describe(out, depth + 1);
            out += "\n";
        }
        out += closing + "}";
        break;
    case Type::INT_KEY_MAP:
        out += "{\n";
        for (const auto& item : *_intKeyMap) {
            out += indent + std::to_string(item.first) + ": ";
            item.second.describe(out, depth + 1);
            out += "\n";
        }
        out += closing + "}";
        break;
    default: out += asString(); break;
    }
}

} // namespace engine

/*
 * Checks how a Value converts between its types and how it behaves as a container. Conversions do
 * not fail: text that is no number reads as 0, and numbers too large for an int stop at its
 * limits. Containers are copied in depth, compared by content, and read as empty when the value
 * holds something else.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(Value, ScalarConversions)
{
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut toward zero, so 2.5 and "3.75" give 2 and 3. As a bool, text is false only
    // when empty, "0" or "false" among these cases, so "abc" is true although its number is 0.
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(12), 12, 12.0, true, "12"},
        {Value(-3), -3, -3.0, true, "-3"},
        {Value(2.5f), 2, 2.5, true, "2.5"},
        {Value(0.1), 0, 0.1, true, "0.1"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(false), 0, 0.0, false, "false"},
        {Value("42"), 42, 42.0, true, "42"},
        {Value("3.75"), 3, 3.75, true, "3.75"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("false"), 0, 0.0, false, "false"},
        {Value(""), 0, 0.0, false, ""},
        {Value("abc"), 0, 0.0, true, "abc"},
        {Value(static_cast<unsigned char>(200)), 200, 200.0, true, "200"},
        // Numbers from files beyond the int range stop at its ends, NaN at 0.
        {Value(5.5e9), 2147483647, 5.5e9, true, "5500000000"},
        {Value(-1e30f), -2147483647 - 1, -1e30f, true, "-1e+30"},
        {Value(std::nan("")), 0, std::nan(""), true, "nan"},
        {Value("99999999999"), 2147483647, 99999999999.0, true, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.getDescription());
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is unequal even to itself, so it needs a check of its own.
        if (std::isnan(c.asDouble))
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
        else
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ContainersNestCopyDeepAndCompare)
{
    ValueMap inner{{"x", Value(1)}};
    ValueVector list{Value(inner), Value("s")};
    Value root(ValueMap{{"list", Value(list)}});

    Value copy = root;
    // The change sits three levels down, where a copy that shared any level with root would change
    // root too.
    copy.asValueMap()["list"].asValueVector()[0].asValueMap()["x"] = 2;
    EXPECT_EQ(root.asValueMap().at("list").asValueVector()[0].asValueMap().at("x").asInt(), 1);
    EXPECT_NE(copy, root);
    copy.asValueMap()["list"].asValueVector()[0].asValueMap()["x"] = 1;
    EXPECT_EQ(copy, root);

    // A value may take one of its own children.
    Value self = root;
    // The right side lives inside the map that the assignment replaces, so its content has to be
    // secured before the old map is destroyed.
    self = self.asValueMap()["list"];
    EXPECT_EQ(self.getType(), Value::Type::VECTOR);
    EXPECT_EQ(self.asValueVector().size(), 2u);
}

TEST(Value, WrongContainerTypeReadsEmpty)
{
    // Const, so these calls pick the reading forms, which leave the number as it is.
    const Value number(5);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    Value changed(5);
    changed.asValueMap()["k"] = Value("v");  // the non-const form turns it into a map
    EXPECT_EQ(changed.getType(), Value::Type::MAP);
    EXPECT_EQ(changed.asValueMap().size(), 1u);
}

/*
 * Checks who owns the bytes of a Data: a copy gets its own buffer, a move or fastSet passes the
 * existing one on, and takeBuffer hands it back to the caller. A Data without bytes is null with
 * size 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Data.h"

using engine::Data;

TEST(Data, CopiesAreDeepAndMovesHandOverTheBuffer)
{
    // The zeros show that the size counts, not a terminator.
    const unsigned char bytes[] = {1, 0, 2, 0};
    Data a;
    a.copy(bytes, sizeof bytes);
    Data b = a;
    ASSERT_EQ(b.getSize(), 4);
    EXPECT_NE(a.getBytes(), b.getBytes());
    b.getBytes()[0] = 9;
    EXPECT_EQ(a.getBytes()[0], 1);

    unsigned char* buffer = a.getBytes();
    Data c = std::move(a);
    EXPECT_EQ(c.getBytes(), buffer);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(a.getSize(), 0);

    a = c;  // assigning into a moved-from Data works
    EXPECT_EQ(0, std::memcmp(a.getBytes(), bytes, 4));
    a = a;  // self-assignment keeps the bytes
    EXPECT_EQ(a.getSize(), 4);
}

TEST(Data, NullAndEmptyInputsGiveNull)
{
    Data d;
    EXPECT_TRUE(d.isNull());
    d.copy(nullptr, 10);
    EXPECT_TRUE(d.isNull());
    const unsigned char one = 1;
    d.copy(&one, 0);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.toString(), "");
}

TEST(Data, FastSetTakesOwnershipAndTakeBufferGivesItBack)
{
    // From malloc, because a buffer given to fastSet is released with free, here by the test after
    // takeBuffer.
    auto* bytes = static_cast<unsigned char*>(std::malloc(3));
    std::memcpy(bytes, "abc", 3);
    Data d;
    d.fastSet(bytes, 3);
    EXPECT_EQ(d.toString(), "abc");
    ssize_t size = 0;
    unsigned char* taken = d.takeBuffer(&size);
    EXPECT_EQ(taken, bytes);
    EXPECT_EQ(size, 3);
    EXPECT_TRUE(d.isNull());
    std::free(taken);
}

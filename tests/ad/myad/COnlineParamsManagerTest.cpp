/*
 * Tests how online parameters are fetched and read. fetch() sets the server's reply, asks for the
 * list, waits until the reply is handled and returns what the callback received, or nothing if it
 * did not run. The tests need that difference, since a refusal reaches the callback as a failure
 * while an unreadable reply leaves it uncalled.
 */
#include <gtest/gtest.h>

#include <optional>

#include "myad/COnlineParamsManager.h"
#include "tests/ad/myad/ServerFixture.h"

namespace {

struct Outcome {
    bool success = false;
    std::list<OnlineParamModel> params;
};

class COnlineParamsManagerTest : public platformtest::ServerFixture {
protected:
    std::optional<Outcome> fetch(const std::string& body)
    {
        server->answer("/api/OnlineParam", 200, body);
        // The callback writes to this local by reference, so fetch() has to wait for the reply
        // before it returns.
        std::optional<Outcome> outcome;
        COnlineParamsManager::getInstance()->listOnlineParams(
            "Android_Lumbrastel", [&outcome](bool success, std::list<OnlineParamModel> params) {
                outcome = Outcome{success, std::move(params)};
            });
        EXPECT_TRUE(allRepliesHandled());
        return outcome;
    }
};

TEST_F(COnlineParamsManagerTest, CompleteParametersAreListedInOrder)
{
    // b has no value and d has a number where text is needed, so of the four entries a and c
    // remain.
    auto outcome = fetch(R"({"Code":200,"Message":"","Data":[{"ParamKey":"a","ParamValue":"1"},)"
                         R"({"ParamKey":"b"},{"ParamKey":"c","ParamValue":"3"},{"ParamKey":"d","ParamValue":4}]})");
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->success);
    ASSERT_EQ(outcome->params.size(), 2u);
    EXPECT_EQ(outcome->params.front().key, "a");
    EXPECT_EQ(outcome->params.front().value, "1");
    EXPECT_EQ(outcome->params.back().key, "c");
    EXPECT_EQ(server->requests(), std::vector<std::string>{"GET /api/OnlineParam?sn=Android_Lumbrastel"});
}

TEST_F(COnlineParamsManagerTest, RefusalsAndUnreadableReplies)
{
    // An object in place of the list counts as success with no parameters. Code 403 is passed on
    // as a failure and its parameter is dropped. The reply without a Message and the broken JSON
    // do not reach the callback.
    const struct {
        const char* body;
        bool called;
        bool success;
    } cases[] = {
        {R"({"Code":200,"Message":"","Data":{"ParamKey":"a","ParamValue":"1"}})", true, true},
        {R"({"Code":403,"Message":"no","Data":[{"ParamKey":"a","ParamValue":"1"}]})", true, false},
        {R"({"Code":200,"Data":[]})", false, false},
        {"{", false, false},
    };
    for (const auto& c : cases) {
        auto outcome = fetch(c.body);
        ASSERT_EQ(outcome.has_value(), c.called) << c.body;
        if (outcome) {
            EXPECT_EQ(outcome->success, c.success) << c.body;
            EXPECT_TRUE(outcome->params.empty()) << c.body;
        }
    }
}

} // namespace

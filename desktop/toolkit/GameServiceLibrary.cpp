/*
 * Keeps leaderboards as comma-separated text in the key-value store and draws them over the game.
 * Submitting reads a board, adds the score, sorts, cuts and writes it back; readers go through
 * getScores() and rely on that order, taking the first entry as the best. Whether low or high wins
 * comes from the challenge that owns the board id, looked up at each submit and each time the
 * panel is drawn. Apart from the store, the state is one connected flag, which connect() sets and
 * reports once until setConnected() clears it.
 */
#include "desktop/toolkit/GameServiceLibrary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"

using engine::JniHelper;

namespace {

const char* const kTag = "toolkit";
bool g_connected = false;

std::string keyOf(const std::string& id) { return GameServiceLibrary::KEY_PREFIX + id; }

// Puts a comma after each number, the last one too, because getScores() takes only what stands
// before a comma. Scores 900 and 750 are stored as "900,750,".
void storeScores(const std::string& id, const std::vector<int>& scores)
{
    std::string text;
    for (int score : scores)
        text += std::to_string(score) + ",";
    engine::KeyValueStore::getInstance()->setStringForKey(keyOf(id).c_str(), text);
}

// The challenge whose board this is, for its name and the way its scores read; null for a
// board no challenge names.
ChallengeModel* challengeOf(const std::string& id)
{
    ChallengesManager* challenges = ChallengesManager::getInstance();
    ChallengeModel* const* records = challenges->getRecords();
    for (int i = 0; i < challenges->getRecordCount(); ++i) {
        if (records[i] && records[i]->getLeaderboardID() == id)
            return records[i];
    }
    return nullptr;
}

// Race challenges score in milliseconds, the fewer the better.
bool isTimed(const ChallengeModel* challenge) { return challenge && challenge->getChallengeMode() == GM_JingDian; }

// A race board holding 41200 and 45000 that receives 43000 becomes 41200, 43000, 45000; a board of
// another kind keeps the same three as 45000, 43000, 41200. A score that is already there leaves
// the board untouched.
void submitScore(const std::string& id, int score)
{
    const bool fewerIsBetter = isTimed(challengeOf(id));
    // A race time of 0 is no result; and the game submits a best again once the service
    // connects, which must not make a second row of it.
    std::vector<int> scores = GameServiceLibrary::getScores(id);
    if ((fewerIsBetter && score <= 0) || std::find(scores.begin(), scores.end(), score) != scores.end())
        return;
    scores.push_back(score);
    // Sorting has to come before the cut, so that the cut drops the worst score. On a full board
    // of ten the eleventh falls out, which may be the one just added.
    std::sort(scores.begin(), scores.end(), [fewerIsBetter](int a, int b) { return fewerIsBetter ? a < b : a > b; });
    if (scores.size() > GameServiceLibrary::kKeptScores)
        scores.resize(GameServiceLibrary::kKeptScores);
    storeScores(id, scores);
}

void connect()
{
    if (g_connected)
        return;
    // Set before the callback is handed over, so game code run by the callback finds the service
    // connected, and a further connect() returns without a second report.
    g_connected = true;
    StandInClock::onJavaThread(
        [] { Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
}

// Race times are kept in milliseconds and shown as seconds with two decimals and a closing quote
// mark: 41237 reads 41.24". Other scores print as they are. The longest int fits the buffer in
// either form.
std::string scoreText(int score, bool timed)
{
    char text[32];
    if (timed)
        std::snprintf(text, sizeof text, "%.2f\"", score / 1000.0);
    else
        std::snprintf(text, sizeof text, "%d", score);
    return text;
}

constexpr float kCardShare = 0.84f;  // of the window's width
constexpr float kTitleSize = 34.0f;
constexpr float kTextSize = 26.0f;
constexpr float kRowHeight = 40.0f;
constexpr float kPadding = 28.0f;
const engine::Color4B kDimColor(0, 0, 0, 160);
const engine::Color4B kCardColor(48, 28, 84, 245);
const engine::Color4B kHeadColor(190, 170, 235, 255);
const engine::Color4B kOwnColor(255, 214, 90, 255);

void closeLeaderboard() { ToolkitOverlay::hide(GameServiceLibrary::PANEL_NAME); }

// One row of the table: the rank and the score, mirrored for a language read right to left.
void addRow(engine::Node* card, float y, const std::string& rank, const std::string& score,
            const engine::Color4B& color)
{
    // Column centres are fractions of the card's width, with the rank on the side where reading
    // starts. On a card 600 wide the rank stands at 150 and the score at 420, or at 450 and 180 in
    // Arabic.
    const float width = card->getContentSize().width;
    const bool rightToLeft = MultiLanguageManager::getInstance()->getCurLanguageType() == LANGUAGE_ARABIC;
    const float rankX = rightToLeft ? width * 0.75f : width * 0.25f;
    const float scoreX = rightToLeft ? width * 0.3f : width * 0.7f;
    for (const auto& [text, x] : {std::make_pair(rank, rankX), std::make_pair(score, scoreX)}) {
        if (engine::Label* label = ToolkitOverlay::makeLabel(text, kTextSize)) {
            label->setTextColor(color);
            label->setPosition(engine::Vec2(x, y));
            card->addChild(label);
        }
    }
}

// The board as a panel over the game: the challenge's name, the player's best and the scores
// kept on this computer. A tap beside the card or the back key closes it.
void showLeaderboardPanel(const std::string& id, const std::vector<int>& scores)
{
    // Closing goes by the panel's name, so neither the tap handler nor the back key handler has to
    // hold a pointer to a node that may be gone.
    engine::Node* panel = ToolkitOverlay::show(GameServiceLibrary::PANEL_NAME, ToolkitOverlay::Place::Full, kDimColor,
                                               [] { closeLeaderboard(); });
    if (!panel)
        return;
    ToolkitOverlay::closeOnBackKey(panel, [] { closeLeaderboard(); });

    const ChallengeModel* challenge = challengeOf(id);
    const bool timed = isTimed(challenge);
    const engine::Size win = panel->getContentSize();
    // An empty board still takes up one row, for the line that says it is empty.
    const size_t rows = std::max<size_t>(scores.size(), 1);
    // The 3 makes room for the best score, the heading and the gaps around them. Padding and title
    // take 110.4 points, so an empty board gives a card 270.4 high and ten scores one of 630.4. In
    // both cases the centre of the last row lands 56 points above the lower edge, so a change to
    // the steps of y below needs a matching change here.
    const float height = kPadding * 2 + kTitleSize * 1.6f + kRowHeight * (3 + rows);
    engine::LayerColor* card = engine::LayerColor::create(kCardColor, win.width * kCardShare, height);
    if (!card)
        return;
    card->setName("card");
    card->setPosition(engine::Vec2(win.width * (1 - kCardShare) / 2, (win.height - height) / 2));
    panel->addChild(card);
    // Taps on the card itself stay on it; those beside it reach the panel, which closes.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [card](engine::Touch* touch, engine::Event*) {
        const engine::Vec2 at = card->convertToNodeSpace(touch->getLocation());
        const engine::Size size = card->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
    };
    engine::SceneManager::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, card);

    const float width = card->getContentSize().width;
    // From here on y is the centre of the next row and only moves down, so the order of the blocks
    // below is their order on the card.
    float y = height - kPadding - kTitleSize * 0.8f;
    const std::string title = challenge ? challenge->getName() : id;
    if (engine::Label* label = ToolkitOverlay::makeLabel(title, kTitleSize, width - 2 * kPadding,
                                                         engine::TextHAlignment::CENTER, true)) {
        label->setName("title");
        label->setPosition(engine::Vec2(width / 2, y));
        card->addChild(label);
    }
    y -= kTitleSize * 0.8f + kRowHeight;
    // The player's best as the game keeps it; a board of no challenge has only its own rows.
    int best = 0;
    bool hasBest = false;
    // A best of 0 counts as none. The first kept score, which is the best by sort order, then
    // takes its place, and with neither the row shows a dash.
    if (challenge && challenge->getBestScore() != 0) {
        best = challenge->getBestScore();
        hasBest = true;
    } else if (!scores.empty()) {
        best = scores.front();
        hasBest = true;
    }
    addRow(card, y, getLocalString("home_record"), hasBest ? scoreText(best, timed) : "-", kOwnColor);
    y -= kRowHeight * 1.3f;
    addRow(card, y, getLocalString("toolkit_board_rank"), getLocalString("toolkit_board_score"), kHeadColor);
    if (engine::LayerColor* rule = engine::LayerColor::create(kHeadColor, width - 2 * kPadding, 2.0f)) {
        rule->setPosition(engine::Vec2(kPadding, y - kRowHeight / 2));
        card->addChild(rule);
    }
    y -= kRowHeight;
    if (scores.empty()) {
        if (engine::Label* label = ToolkitOverlay::makeLabel(getLocalString("toolkit_board_empty"), kTextSize)) {
            label->setName("empty");
            label->setPosition(engine::Vec2(width / 2, y));
            card->addChild(label);
        }
    }
    // Ranks count from 1, and y steps down together with the index. With no scores the loop does
    // nothing, and the label above fills the single row.
    for (size_t i = 0; i < scores.size(); ++i, y -= kRowHeight)
        addRow(card, y, std::to_string(i + 1), scoreText(scores[i], timed), engine::Color4B::WHITE);
}

void showLeaderboard(const std::string& id)
{
    connect();
    const std::vector<int> scores = GameServiceLibrary::getScores(id);
    engine::log::info(kTag, "leaderboard '%s': %zu scores kept on this computer", id.c_str(), scores.size());
    showLeaderboardPanel(id, scores);
}

// An empty string means that the board has no scores, which keeps it apart from a top score of 0,
// returned as "0".
std::string topScore(const std::string& id)
{
    const std::vector<int> scores = GameServiceLibrary::getScores(id);
    return scores.empty() ? std::string() : std::to_string(scores.front());
}

} // namespace

// Reads back what storeScores() wrote, in the stored order. A piece that is empty or not wholly a
// number is skipped, and text after the last comma is ignored: "900,x7,,750,12" gives 900 and 750.
std::vector<int> GameServiceLibrary::getScores(const std::string& id)
{
    const std::string text = engine::KeyValueStore::getInstance()->getStringForKey(keyOf(id).c_str());
    std::vector<int> scores;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const std::string piece = text.substr(start, comma - start);
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        if (!piece.empty() && end && *end == '\0')
            scores.push_back(static_cast<int>(value));
        // The next search starts behind this comma; starting on it would find the same one again
        // without end.
        start = comma + 1;
    }
    return scores;
}

bool GameServiceLibrary::isConnected() { return g_connected; }
// Changes the flag without a report; clearing it lets the next connect() report again.
void GameServiceLibrary::setConnected(bool connected) { g_connected = connected; }

void GameServiceLibrary::registerMethods()
{
    const std::string c = CLASS_PATH;
    JniHelper::registerStaticMethod(c, "isConnected", "()Z", [] { return g_connected; });
    JniHelper::registerStaticMethod(c, "submitScore", "(Ljava/lang/String;I)V",
                                    [](const std::string& id, int score) { submitScore(id, score); });
    JniHelper::registerStaticMethod(c, "showLeaderboard", "(Ljava/lang/String;)V",
                                    [](const std::string& id) { showLeaderboard(id); });
    JniHelper::registerStaticMethod(c, "getTopScore", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const std::string& id) { return topScore(id); });
    JniHelper::registerStaticMethod(c, "getLeaderboardRank", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const std::string&) { return std::string(); });
    JniHelper::registerStaticMethod(c, "isGooglePlayServicesAvailable", "()Z", [] { return false; });
    JniHelper::registerStaticMethod(c, "reConnectGameService", "()V", [] { connect(); });
    JniHelper::registerStaticMethod(c, "connectForcely", "()V", [] { connect(); });
    JniHelper::registerStaticMethod(c, "unlockAchievement", "(Ljava/lang/String;)V", [](const std::string& id) {
        engine::log::info(kTag, "achievement unlocked: %s", id.c_str());
    });
    JniHelper::registerStaticMethod(c, "incrementAchievement", "(Ljava/lang/String;I)V",
                                    [](const std::string& id, int steps) {
                                        engine::log::info(kTag, "achievement %s: +%d", id.c_str(), steps);
                                    });
    JniHelper::registerStaticMethod(c, "showAchievement", "()V",
                                    [] { engine::log::info(kTag, "achievements: none on the desktop"); });
}

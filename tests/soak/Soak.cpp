/*
 * Plays the app at random until the time is up, through one boot after another. run() repeats
 * episodes: each goes back to the home scene, usually starts a challenge or a song, then pokes at
 * whatever screen follows; an ended game or a one-in-ten draw leads to a shutdown and a new boot.
 * Play advances through step(), which puts each frame under the hang watch. The choices all draw
 * from m_random, so an added, dropped or reordered draw changes what a given seed plays.
 */
#include "tests/soak/Soak.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include "challenge/ChallengeSceneTable.h"
#include "challenge/ChallengesManager.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "common/MySprite.h"
#include "data/SongRecordModel.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeSelectItem.h"
#include "screens/home/TabUiControl.h"
#include "screens/picker/SongSelectItem.h"
#include "screens/picker/SongSelectScene.h"
#include "tests/soak/SoakTrail.h"
#include "tests/support/AppSession.h"
#include "tiles/BlockNode.h"
#include "tiles/BlockRow.h"
#include "tiles/BlocksLayer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using engine::Node;
using engine::Vec2;

namespace {

constexpr int kBackKey = 6;
constexpr int kMenuKey = 15;
// Fingers of their own, apart from the low ids a game may keep for itself.
constexpr int kFinger = 10;
constexpr double kRebootChance = 0.1;  // after each episode
constexpr int kHomeTries = 6;          // back presses before the soak pops to the home scene
constexpr double kSlowFrameSeconds = 0.25; // noted in the trail, far from a hang

// Window sizes a boot picks from: the phone frame, a short, wide one and a tall, narrow one
// (small frames, as the software rasterizer's time goes with the pixels).
struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize kWindowSizes[] = {{540, 960}, {600, 800}, {432, 960}};

// Reads the number after "VmRSS:", which is 6 characters long; strtol skips the padding and stops
// at the unit. It gives 0 when the file or the line can't be read.
long residentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

std::string demangled(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates the name with malloc, so it is freed here once copied; on failure
    // the raw type name stands in, and freeing null does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name != nullptr ? name : type.name();
    std::free(name);
    return result;
}

double secondsSince(std::chrono::steady_clock::time_point began)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

Vec2 centreOf(Node* node)
{
    return enginetest::centreOf(node);
}

// Walks the tree parent first and adds each node of type T to what found already holds. A hidden
// node ends the walk there, as its children aren't drawn either, even if their own flags say
// visible.
template <class T>
void collect(Node* node, std::vector<T*>& found)
{
    if (!node->isVisible())
        return;
    if (auto* hit = dynamic_cast<T*>(node))
        found.push_back(hit);
    for (Node* child : node->getChildren())
        collect(child, found);
}

} // namespace

Soak::Soak(uint64_t seed, double seconds) : m_random(seed), m_seconds(seconds)
{
    ::setenv("LUMBRASTEL_DATA_DIR", m_data.path().c_str(), 1);
}

Soak::~Soak()
{
    // The app goes down first, while its data folder and the variable that names it still exist;
    // m_data is destroyed only after this body.
    m_session.reset();
    ::unsetenv("LUMBRASTEL_DATA_DIR");
}

bool Soak::run()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_seconds);
    if (!boot())
        return false;
    m_figures.rssStartKb = residentKb();
    // The time is checked between episodes only, so the last episode plays to its end and the run
    // goes somewhat past the deadline.
    while (std::chrono::steady_clock::now() < deadline) {
        episode();
        const bool ended = !running();
        // An ended game is rebooted without asking chance(), so that path takes no number from the
        // generator.
        if (ended || chance(kRebootChance)) {
            m_figures.appExits += ended ? 1 : 0;
            if (!shutdown() || !boot())
                return false;
        }
    }
    if (!shutdown())
        return false;
    m_figures.rssEndKb = residentKb();
    return true;
}

bool Soak::boot()
{
    // uniform() includes both ends, hence the - 1: three sizes give an index from 0 to 2.
    const WindowSize& size = kWindowSizes[uniform(0, static_cast<int>(std::size(kWindowSizes)) - 1)];
    ++m_figures.boots;
    SoakTrail::note("boot %d at %dx%d, %.1f MB resident", m_figures.boots, size.width, size.height,
                    residentKb() / 1024.0);
    m_session = std::make_unique<enginetest::AppSession>(
        enginetest::AppOptions().size(size.width, size.height).withDesktopStandIns());
    const auto began = std::chrono::steady_clock::now();
    m_watch.begin(FrameWatch::kStartStopLimitSeconds);
    const std::string failure = m_session->boot();
    m_watch.end();
    SoakTrail::note("booted in %.1f s", secondsSince(began));
    if (!failure.empty()) {
        SoakTrail::fail(failure.c_str());
        return false;
    }
    // Built on the first boot that succeeds and kept from then on, along with m_nextChallenge, so
    // a reboot carries on through the same round instead of starting it over. It holds ids, which
    // are looked up again at each start.
    if (m_challengeOrder.empty()) {
        ChallengesManager* challenges = ChallengesManager::getInstance();
        std::set<int> kinds;
        for (int i = 0; i < challenges->getRecordCount(); ++i) {
            ChallengeModel* challenge = challenges->getRecords()[i];
            // Only challenges with a scene creator get in. Several may share a kind: modes 3, 3
            // and 5 add three ids but count as two startable kinds.
            if (ChallengeSceneTable::getCreator(challenge->getChallengeMode())) {
                m_challengeOrder.push_back(challenge->getID());
                kinds.insert(challenge->getChallengeMode());
            }
        }
        m_figures.kindsStartable = static_cast<int>(kinds.size());
        std::shuffle(m_challengeOrder.begin(), m_challengeOrder.end(), m_random);
    }
    return true;
}

bool Soak::shutdown()
{
    SoakTrail::note("shutdown after %ld frames", m_session->harness->getFrameCount());
    // Read before the reset below, which destroys the session and its harness; each boot's harness
    // adds its own count to the total.
    m_figures.frames += m_session->harness->getFrameCount();
    const auto began = std::chrono::steady_clock::now();
    m_watch.begin(FrameWatch::kStartStopLimitSeconds);
    m_session.reset();
    m_watch.end();
    SoakTrail::note("shut down in %.1f s", secondsSince(began));
#if defined(__SANITIZE_ADDRESS__)
    // Each boot's leaks are told apart from the next one's, with this run's trail.
    if (__lsan_do_recoverable_leak_check() != 0) {
        SoakTrail::fail("memory leaked by the run that was shut down");
        return false;
    }
    SoakTrail::note("leak check done after %.1f s", secondsSince(began));
#endif
    return true;
}

void Soak::episode()
{
    if (!goHome())
        return;
    // Of ten equal picks, 0 to 5 start a challenge, 6 and 7 a song directly, 8 a song through the
    // picker, and 9 nothing. A start that finds nothing to start just returns, and the random play
    // below follows all the same.
    const int pick = uniform(0, 9);
    if (pick < 6)
        startNextChallenge();
    else if (pick < 8)
        startSong();
    else if (pick < 9)
        startSongFromPicker();
    else
        SoakTrail::note("wander from home");
    playRandomly(uniform(60, 600));
}

void Soak::startNextChallenge()
{
    if (m_challengeOrder.empty())
        return;
    // A round uses up each id before any comes again, then shuffles for the next: with 30 ids, the
    // 31st call reshuffles and takes index 0. The last id of one round can still be the first of
    // the next.
    if (m_nextChallenge >= m_challengeOrder.size()) {
        std::shuffle(m_challengeOrder.begin(), m_challengeOrder.end(), m_random);
        m_nextChallenge = 0;
    }
    const int id = m_challengeOrder[m_nextChallenge++];
    ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(id);
    if (challenge == nullptr)
        return;
    SoakTrail::note("start challenge %d (kind %d, %s)", id, challenge->getChallengeMode(),
                    challenge->getNameEN().c_str());
    ++m_figures.challengesStarted;
    m_figures.kindsStarted.insert(challenge->getChallengeMode());
    ChallengesManager::getInstance()->startChallengeGame(id);
    step(2);
}

void Soak::startSong()
{
    SongRecordManager* records = SongRecordManager::getInstance();
    std::vector<SongRecordModel*> unlocked;
    for (int i = 0; i < records->getRecordCount(); ++i)
        if (records->getRecords()[i]->checkIsUnlocked())
            unlocked.push_back(records->getRecords()[i]);
    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(GM_Vellico);
    // uniform() needs a list that isn't empty, so this check has to come before the draw.
    if (unlocked.empty() || songMode == nullptr)
        return;
    SongRecordModel* song = unlocked[uniform(0, static_cast<int>(unlocked.size()) - 1)];
    SoakTrail::note("start song %d", song->getID());
    // The start call takes only the mode's id; the song reaches it through SongManager, so both
    // settings must be made first.
    SongManager::getInstance()->setIsRandomChallengeSong(false);
    SongManager::getInstance()->setChallengeSong(song->getID());
    ChallengesManager::getInstance()->startChallengeGame(songMode->getID());
    countSongStart();
}

void Soak::startSongFromPicker()
{
    // The songs entry is on the home tab.
    TabUiControl* bar = m_session->home()->getTabBar();
    // The point is half a tab across and half the bar up: x is 54 for a tab 108 wide.
    tap(Vec2(bar->getTabWidth() * 0.5f, bar->getContentSize().height / 2), 1);
    step(40);
    // The frames just run may have left the home scene, so it is fetched again rather than kept
    // from before the wait.
    if (m_session->home() == nullptr)
        return;
    SoakTrail::note("open the song picker");
    tap(centreOf(m_session->home()->getHomePageLayer()->getSongsEntry()), 1);
    step(70);
    auto* picker = dynamic_cast<SongSelectScene*>(m_session->harness->getRunningScene());
    if (picker == nullptr)
        return;
    std::vector<SongSelectItem*> rows;
    collect(picker, rows);
    // Rows without a song are dropped here, as the note below reads the song's id from whichever
    // row is drawn.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](SongSelectItem* row) { return row->getSong() == nullptr; }),
               rows.end());
    if (rows.empty())
        return;
    SongSelectItem* row = rows[uniform(0, static_cast<int>(rows.size()) - 1)];
    SoakTrail::note("pick song %d in the picker", row->getSong()->getID());
    tap(centreOf(row->getBackground()), 1);
    step(2);
    // The scene is compared before the row is touched: if the tap has replaced the picker, its
    // rows may be gone with it.
    if (m_session->harness->getRunningScene() != picker || row->getPlayButton() == nullptr)
        return;
    tap(centreOf(row->getPlayButton()), 1);
    countSongStart();
}

// Looks for the game scene before each of up to 30 frames and counts it once, so the figure holds
// songs that really reached the game, not just requests. A start that takes longer goes uncounted.
void Soak::countSongStart()
{
    for (int i = 0; i < 30 && running(); ++i) {
        if (dynamic_cast<GameScene*>(m_session->harness->getRunningScene()) != nullptr) {
            ++m_figures.songsStarted;
            return;
        }
        step();
    }
}

void Soak::playRandomly(int frames)
{
    // The budget is in harness frames, since the actions step frames of their own. It is checked
    // between actions, so a long press begun near the end can overrun it by more than 100 frames.
    const long until = m_session->harness->getFrameCount() + frames;
    while (running() && m_session->harness->getFrameCount() < until) {
        m_figures.scenesSeen.insert(sceneName());
        randomAction();
        step(uniform(0, 4));
    }
}

void Soak::randomAction()
{
    // In the tile games, half the taps go where a player aims, so that runs last.
    if (auto* game = dynamic_cast<GameScene*>(m_session->harness->getRunningScene()); game != nullptr && chance(0.5)) {
        // Any link may be missing, such as the field or the next row; then no tile is aimed at and
        // the general mix below picks the action.
        BlockRow* row = game->getField() != nullptr ? game->getField()->getNextBlockForPlay() : nullptr;
        BlockNode* tile = row != nullptr ? row->getBlock(row->getBlockColIndex()) : nullptr;
        if (tile != nullptr) {
            tap(centreOf(tile), uniform(1, 4));
            return;
        }
    }
    // The bounds are running totals in percent: 30 for a tap on a node, 20 for a tap anywhere, 12
    // for a drag, 8 for two fingers, 5 for a long press, 5 for back, 3 for menu, 14 for a wait and
    // 3 for a cancelled touch.
    const int pick = uniform(0, 99);
    if (pick < 30) {
        Node* node = randomVisibleNode();
        tap(node != nullptr ? centreOf(node) : randomPoint(), uniform(1, 3));
    } else if (pick < 50) {
        tap(randomPoint(), uniform(1, 3));
    } else if (pick < 62) {
        drag(kFinger, randomPoint(), randomPoint(), uniform(2, 30));
    } else if (pick < 70) {
        twoFingers();
    } else if (pick < 75) {
        tap(randomPoint(), uniform(30, 120));
    } else if (pick < 80) {
        // Back on the home scene ends the game, which a reboot follows: now and then only.
        if (m_session->home() == nullptr || chance(0.1))
            key(kBackKey, "back");
    } else if (pick < 83) {
        key(kMenuKey, "menu");
    } else if (pick < 97) {
        const int frames = uniform(1, 60);
        SoakTrail::note("wait %d frames on %s", frames, sceneName().c_str());
        step(frames);
    } else {
        const Vec2 at = randomPoint();
        SoakTrail::note("touch (%.0f, %.0f) cancelled on %s", at.x, at.y, sceneName().c_str());
        ++m_figures.inputs;
        m_session->harness->touchBegan(kFinger, at);
        step(uniform(1, 10));
        m_session->harness->touchCancelled(kFinger, at);
        step();
    }
}

// Presses back up to six times, with 31 frames after each for the scene to change, and looks for
// home before each press, so that being there already costs nothing. False means the game ended or
// even the pop failed, and the episode is skipped.
bool Soak::goHome()
{
    for (int i = 0; i < kHomeTries && running(); ++i) {
        if (m_session->home() != nullptr)
            return true;
        key(kBackKey, "back");
        step(30);
    }
    if (!running())
        return false;
    // The loop looks before it presses, so the result of the last press is still to be checked
    // here.
    if (m_session->home() != nullptr)
        return true;
    SoakTrail::note("back found no way home from %s: pop to the root", sceneName().c_str());
    ++m_figures.forcedHome;
    engine::SceneManager::getInstance()->popToRootScene();
    step(5);
    return running() && m_session->home() != nullptr;
}

// Runs holdFrames frames with the finger down and one more after it lifts, so a tap held for 1
// frame takes 2.
void Soak::tap(const Vec2& at, int holdFrames)
{
    SoakTrail::note("tap (%.0f, %.0f) for %d frames on %s", at.x, at.y, holdFrames, sceneName().c_str());
    ++m_figures.inputs;
    m_session->harness->touchBegan(kFinger, at);
    step(holdFrames);
    m_session->harness->touchEnded(kFinger, at);
    step();
}

void Soak::drag(int finger, const Vec2& from, const Vec2& to, int frames)
{
    SoakTrail::note("drag (%.0f, %.0f) to (%.0f, %.0f) over %d frames on %s", from.x, from.y, to.x, to.y, frames,
                    sceneName().c_str());
    ++m_figures.inputs;
    m_session->harness->touchBegan(finger, from);
    for (int i = 1; i <= frames; ++i) {
        step();
        // The float cast keeps the division from truncating to 0. Over 4 frames the moves land at
        // 0.25, 0.5, 0.75 and 1 of the way, so the last one is already at the point where the
        // finger lifts.
        m_session->harness->touchMoved(finger, from + (to - from) * (float(i) / frames));
    }
    m_session->harness->touchEnded(finger, to);
    step();
}

void Soak::twoFingers()
{
    const Vec2 a = randomPoint();
    const Vec2 b = randomPoint();
    const Vec2 aTo = randomPoint();
    const Vec2 bTo = randomPoint();
    const int frames = uniform(1, 20);
    const bool firstUpFirst = chance(0.5);
    SoakTrail::note("two fingers (%.0f, %.0f) to (%.0f, %.0f) and (%.0f, %.0f) to (%.0f, %.0f) over %d frames on %s", a.x,
                    a.y, aTo.x, aTo.y, b.x, b.y, bTo.x, bTo.y, frames, sceneName().c_str());
    m_figures.inputs += 2;
    engine::Harness& harness = *m_session->harness;
    harness.touchBegan(kFinger, a);
    // With 0 frames both fingers land within the same frame; otherwise the second comes up to 3
    // frames later.
    step(uniform(0, 3));
    harness.touchBegan(kFinger + 1, b);
    for (int i = 1; i <= frames; ++i) {
        step();
        const float t = float(i) / frames;
        harness.touchMoved(kFinger, a + (aTo - a) * t);
        harness.touchMoved(kFinger + 1, b + (bTo - b) * t);
    }
    // Whichever finger lifts first, it lifts at its own end point, so the id and the point must be
    // chosen by the same flag, here and below.
    harness.touchEnded(firstUpFirst ? kFinger : kFinger + 1, firstUpFirst ? aTo : bTo);
    step(uniform(0, 3));
    harness.touchEnded(firstUpFirst ? kFinger + 1 : kFinger, firstUpFirst ? bTo : aTo);
    step();
}

void Soak::key(int code, const char* name)
{
    SoakTrail::note("%s key on %s", name, sceneName().c_str());
    ++m_figures.inputs;
    m_session->harness->pressKey(code);
    step();
}

// Checks before each frame that the game still runs, so a long wait stops as soon as it ends.
// Callers must check running() again afterwards if they need a live game.
void Soak::step(int frames)
{
    for (int i = 0; i < frames && running(); ++i) {
        m_watch.begin();
        m_session->harness->step();
        endFrame();
    }
}

void Soak::endFrame()
{
    // The clock stops before the scene is named, so that naming it isn't counted. The name is that
    // of the scene running after the frame, which may differ from the one that began it.
    const double took = m_watch.end();
    if (took > m_figures.longestFrame) {
        m_figures.longestFrame = took;
        m_figures.longestFrameOn = sceneName();
    }
    if (took > kSlowFrameSeconds)
        SoakTrail::note("slow frame: %.2f s on %s", took, sceneName().c_str());
}

// Also false between a shutdown and the next boot, when there is no session to ask.
bool Soak::running() const
{
    return m_session != nullptr && !m_session->harness->isEnded();
}

std::string Soak::sceneName() const
{
    engine::Scene* scene = m_session->harness->getRunningScene();
    if (scene == nullptr)
        return "no scene";
    // A plain scene holds the game's layer: name both.
    std::string name = demangled(typeid(*scene));
    // The type must be exactly Scene, as a derived one already has a telling name. A plain scene
    // whose first child is a BlocksLayer gives "engine::Scene/BlocksLayer".
    if (typeid(*scene) == typeid(engine::Scene) && !scene->getChildren().empty())
        name += "/" + demangled(typeid(*scene->getChildren().front()));
    return name;
}

Vec2 Soak::randomPoint()
{
    const engine::Size& size = engine::SceneManager::getInstance()->getVisibleSize();
    std::uniform_real_distribution<float> x(0.0f, size.width);
    std::uniform_real_distribution<float> y(0.0f, size.height);
    // Drawn on its own line because the order in which arguments are evaluated is unspecified; two
    // draws inside the call could swap x and y between compilers.
    const float px = x(m_random);
    return Vec2(px, y(m_random));
}

// Picks evenly among nodes, not by area, so a small button is as likely as a layer that fills the
// window. Nodes whose centre lies outside the window are dropped, as a tap there would miss the
// screen.
Node* Soak::randomVisibleNode()
{
    engine::Scene* scene = m_session->harness->getRunningScene();
    if (scene == nullptr)
        return nullptr;
    std::vector<Node*> nodes;
    collect(scene, nodes);
    const engine::Size& size = engine::SceneManager::getInstance()->getVisibleSize();
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(),
                               [&](Node* node) {
                                   const Vec2 at = centreOf(node);
                                   return at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height;
                               }),
                nodes.end());
    return nodes.empty() ? nullptr : nodes[uniform(0, static_cast<int>(nodes.size()) - 1)];
}

// Both ends can come up, and low must not exceed high, so a caller that indexes a list has to rule
// out an empty one first.
int Soak::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool Soak::chance(double p)
{
    // The draw is at least 0, so a p of 0 never holds, and 0.1 holds about one time in ten.
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p;
}

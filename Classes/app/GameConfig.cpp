/*
 * Works out a design resolution with the proportions of the real frame and hands it to the engine.
 * The design size has to be set first, because the first getInstance does the fitting and keeps
 * the numbers; adpativeScreen then applies them. The free functions at the end turn fractions into
 * points, by default against the window size that results from this.
 */
#include "app/GameConfig.h"

#include <cmath>

#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

const char* const kTag = "GameConfig";

bool hasArea(const Size& size)
{
    // Infinity would pass the comparisons with zero, hence the finite tests. The fitting divides
    // by these sides or by ratios made from them.
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0.0f &&
           size.height > 0.0f;
}

Size windowSize()
{
    return SceneManager::getInstance()->getWinSize();
}

} // namespace

GameConfig* GameConfig::instance = nullptr;
Size GameConfig::_designDeviceSize{GameConfig::kDefaultDesignWidth, GameConfig::kDefaultDesignHeight};

GameConfig* GameConfig::getInstance()
{
    if (instance == nullptr) {
        instance = new GameConfig();
        instance->initData();
    }
    return instance;
}

void GameConfig::destroyInstance()
{
    // The design size is static and survives this, so the next fit starts from the same one.
    // Pointers from earlier getInstance calls are dead afterwards.
    delete instance;
    instance = nullptr;
}

void GameConfig::setDesignDeviceSize(const Size& size)
{
    if (!hasArea(size)) {
        log::error(kTag, "design size %gx%g refused: both sides must be positive; keeping %gx%g",
                   size.width, size.height, _designDeviceSize.width, _designDeviceSize.height);
        return;
    }
    _designDeviceSize = size;
}

Size GameConfig::getDesignDeviceSize()
{
    return _designDeviceSize;
}

void GameConfig::initData()
{
    // Without a window (tests, tools) the scene manager's pixel size stands for the frame.
    const View* view = View::getCurrent();
    initData(view != nullptr ? view->getFrameSize() : SceneManager::getInstance()->getWinSizeInPixels());
}

void GameConfig::initData(const Size& frame)
{
    const Size& design = _designDeviceSize;
    if (!hasArea(frame)) {
        log::error(kTag, "the view's frame is %gx%g pixels, which cannot be fitted; laying out on the "
                         "design size %gx%g unscaled",
                   frame.width, frame.height, design.width, design.height);
        setDesignHScale(1.0f);
        setDesignWScale(1.0f);
        setBgScale(1.0f);
        setDesignResolutionSize(design);
        return;
    }
    // Pixels per design point on each axis. With a 720 x 1280 design, a 1080 x 2400 frame gives
    // 1.5 and 1.875, so the width stays 720, the height becomes 1600 and the height scale 1.25.
    const float rx = frame.width / design.width;
    const float ry = frame.height / design.height;
    float width = design.width;
    float height = frame.height / rx;
    setDesignHScale(height / design.height);
    setBgScale(getDesignHScale());
    // A 1536 x 2048 frame gives 2.13 and 1.6, so the result is 960 x 1280 with a width scale of
    // 1.33. The height scale keeps the 0.75 computed above, and getDesignScale depends on that.
    if (rx > ry) {
        // Wider than the design: keep the design height and widen.
        width = frame.width / ry;
        height = design.height;
        setDesignWScale(width / design.width);
        setBgScale(getDesignWScale());
    }
    setDesignResolutionSize(Size(width, height));
}

void GameConfig::adpativeScreen()
{
    const Size resolution = getDesignResolutionSize();
    if (View* view = View::getCurrent()) {
        view->setDesignResolutionSize(resolution.width, resolution.height, ResolutionPolicy::SHOW_ALL);
        return;
    }
    // No window: the scene manager alone carries the design resolution.
    SceneManager* manager = SceneManager::getInstance();
    manager->setWinSize(resolution);
    manager->setVisibleRect(Vec2::ZERO, resolution);
}

float GameConfig::getDesignScale()
{
    // Equal scales mean the wide branch did not run, and the untouched width scale of 1 is
    // returned. On a wide frame the height scale is below 1 and the background scale above it, so
    // they differ and the height scale is returned, 0.75 in the example above.
    return getDesignHScale() == getBgScale() ? getDesignWScale() : getDesignHScale();
}

Size GameConfig::getDesignResolutionSize() { return m_designResolutionSize; }
void GameConfig::setDesignResolutionSize(Size size) { m_designResolutionSize = size; }
float GameConfig::getBgScale() { return m_bgScale; }
void GameConfig::setBgScale(float scale) { m_bgScale = scale; }
float GameConfig::getDesignWScale() { return m_designWScale; }
void GameConfig::setDesignWScale(float scale) { m_designWScale = scale; }
float GameConfig::getDesignHScale() { return m_designHScale; }
void GameConfig::setDesignHScale(float scale) { m_designHScale = scale; }

Vec2 perVec(float fx, float fy, Node* node)
{
    const Size size = node != nullptr ? node->getContentSize() : windowSize();
    return Vec2(size.width * fx, size.height * fy);
}

Vec2 perVec2(float fx, float fy, Node* node)
{
    return perVec2(fx, fy, node != nullptr ? node->getContentSize() : windowSize());
}

Vec2 perVec2(float fx, float fy, const Size& size)
{
    // Fractions are not clamped, and the node's position and scale play no part: 0.5, 0.5 of 720 x
    // 1600 is (360, 800).
    return Vec2(size.width * fx, size.height * fy);
}

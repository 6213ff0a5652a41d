/*
 * Stateless helpers for text, time, geometry and node placement; nothing is kept between calls.
 * The three placement functions take their extent from one shared lookup, so a null parent means
 * the window for all of them.
 */
#include "gui/zemUtils.h"

#include <cmath>
#include <cstdio>

#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

const float kDegreesPerRadian = 180.0f / 3.1415926f;

Size sizeOf(Node* parent)
{
    return parent != nullptr ? parent->getContentSize() : SceneManager::getInstance()->getWinSize();
}

} // namespace

std::string toStr(int value)
{
    // The longest int text, -2147483648, takes 11 characters and a terminator, so 16 bytes suffice
    // for a 32-bit int.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::vector<std::string> splitString(const std::string& text, const std::string& separator)
{
    std::vector<std::string> pieces;
    // For an empty separator find returns the start index itself, so i would never advance and the
    // loop would never end.
    if (separator.empty())
        return pieces;
    for (size_t i = 0; i < text.size();) {
        const size_t p = text.find(separator, i);
        if (p == std::string::npos)
            break; // the text after the last separator is not a piece
        pieces.push_back(text.substr(i, p - i));
        i = p + separator.size();
    }
    return pieces;
}

std::string zem_RemoveChar(const std::string& text, char character)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != character)
            out += c;
    return out;
}

float zem_GetPointAngle(const Vec2& a, const Vec2& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // A vertical line has no slope to divide by: it stands at +-90, and a point with itself at 0.
    if (dx == 0.0f)
        return dy > 0.0f ? 90.0f : dy < 0.0f ? -90.0f : 0.0f;
    // The slope loses the direction: from (0, 0), both (1, 1) and (-1, -1) give 45.
    return std::atan(dy / dx) * kDegreesPerRadian;
}

std::tm zem_GetTimeInfo()
{
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this caller-owned struct, whereas localtime returns a pointer to shared
    // static storage.
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool isChinese()
{
    return Device::getCurrentLanguage() == 1;
}

void zem_SetFirstSearchPath(const std::string& path)
{
    FileUtils::getInstance()->addSearchPath(path, true);
}

bool isVisibleInScene(Node* node)
{
    if (node == nullptr)
        return false;
    // One hidden ancestor hides the node whatever its own flag says, so the walk goes on up to the
    // root.
    for (Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

void zem_ToNodeCenter(Node* node, Node* parent)
{
    if (node == nullptr)
        return;
    const Size size = sizeOf(parent);
    node->setPosition(size.width / 2, size.height / 2);
}

void zem_ToNodeWidthCenter(Node* node, Node* parent)
{
    if (node != nullptr)
        node->setPositionX(sizeOf(parent).width / 2);
}

void zem_ToNodeHeightCenter(Node* node, Node* parent)
{
    if (node != nullptr)
        node->setPositionY(sizeOf(parent).height / 2);
}

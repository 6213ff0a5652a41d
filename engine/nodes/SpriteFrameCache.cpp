/*
 * Reads property-list atlases into sprite frames and keeps them by name in one shared cache. The
 * addSpriteFramesWithFile overloads differ in how the texture is found and meet in addFrames,
 * which checks the plist, builds frames through frameOf and files each under its name and its
 * plist. That second record is what lets removeSpriteFramesFromFile undo one plist. The value
 * readers turn a missing entry into an empty, zero or false value, so the code above them needs no
 * checks for optional keys.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Null until getInstance is first called and again after destroyInstance, so a later getInstance
// starts with an empty cache.
SpriteFrameCache* g_instance = nullptr;

// The entry of a property-list dictionary, or null.
const Value* entry(const ValueMap& dict, const char* name)
{
    auto it = dict.find(name);
    return it == dict.end() ? nullptr : &it->second;
}

const ValueMap& mapValue(const ValueMap& dict, const char* name)
{
    // Static, so the reference returned for a missing or non-map entry stays valid after the call.
    static const ValueMap empty;
    const Value* value = entry(dict, name);
    return value && value->getType() == Value::Type::MAP ? value->asValueMap() : empty;
}

std::string stringValue(const ValueMap& dict, const char* name)
{
    const Value* value = entry(dict, name);
    return value ? value->asString() : std::string();
}

bool boolValue(const ValueMap& dict, const char* name)
{
    const Value* value = entry(dict, name);
    return value && value->asBool();
}

int intValue(const ValueMap& dict, const char* name)
{
    const Value* value = entry(dict, name);
    return value ? value->asInt() : 0;
}

float numberValue(const ValueMap& dict, const char* name)
{
    const Value* value = entry(dict, name);
    return value ? value->asFloat() : 0.0f;
}

// Reads the numbers of "{{x,y},{w,h}}" or "{w,h}" in order; missing ones stay 0.
void numbersOf(const std::string& text, float* out, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = 0.0f;
    const char* p = text.c_str();
    int n = 0;
    while (*p && n < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            // For "{{2,4},{60,40}}" the braces and commas are skipped and out becomes 2, 4, 60,
            // 40.
            out[n++] = std::strtof(p, &end);
            // When strtof reads nothing, as at a lone '-', end equals p; stepping one character
            // keeps the loop from standing still. That slot is used up with 0.
            p = end > p ? end : p + 1;
        } else {
            ++p;
        }
    }
}

Rect rectValue(const ValueMap& dict, const char* name)
{
    float v[4];
    numbersOf(stringValue(dict, name), v, 4);
    return Rect(v[0], v[1], v[2], v[3]);
}

Vec2 pointValue(const ValueMap& dict, const char* name)
{
    float v[2];
    numbersOf(stringValue(dict, name), v, 2);
    return Vec2(v[0], v[1]);
}

Size sizeValue(const ValueMap& dict, const char* name)
{
    float v[2];
    numbersOf(stringValue(dict, name), v, 2);
    return Size(v[0], v[1]);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/a.plist" gives "ui/",
    // and a bare name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Tries realTextureFileName, then textureFileName, both taken relative to the plist's folder. With
// neither, "ui/a.plist" gives "ui/a.png".
std::string textureFileOf(const std::string& plist, const ValueMap& root)
{
    const ValueMap& metadata = mapValue(root, "metadata");
    std::string name = stringValue(metadata, "realTextureFileName");
    if (name.empty())
        name = stringValue(metadata, "textureFileName");
    if (!name.empty())
        return folderOf(plist) + name;
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// One frame of the atlas in the layout of its format.
SpriteFrame* frameOf(const ValueMap& dict, int format, Texture* texture)
{
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    switch (format) {
    case 0:
    case 1:
        rect = Rect(numberValue(dict, "x"), numberValue(dict, "y"), numberValue(dict, "width"),
                    numberValue(dict, "height"));
        offset = Vec2(numberValue(dict, "offsetX"), numberValue(dict, "offsetY"));
        // A negative size such as -64 becomes 64; left negative, it would be replaced by the
        // fallback after the switch.
        original = Size(std::abs(numberValue(dict, "originalWidth")), std::abs(numberValue(dict, "originalHeight")));
        break;
    case 2:
        rect = rectValue(dict, "frame");
        rotated = boolValue(dict, "rotated");
        offset = pointValue(dict, "offset");
        original = sizeValue(dict, "sourceSize");
        break;
    case 3:
        // Format 3 entries are read under either of two sets of keys; the presence of textureRect
        // decides, and otherwise the keys are those of format 2.
        if (entry(dict, "textureRect")) {
            Size size = sizeValue(dict, "spriteSize");
            Rect textureRect = rectValue(dict, "textureRect");
            // Only the position comes from textureRect. The size comes from spriteSize, because a
            // frame's rectangle must carry the upright size.
            rect = Rect(textureRect.origin, size);
            rotated = boolValue(dict, "textureRotated");
            offset = pointValue(dict, "spriteOffset");
            original = sizeValue(dict, "spriteSourceSize");
        } else {
            rect = rectValue(dict, "frame");
            rotated = boolValue(dict, "rotated");
            offset = pointValue(dict, "offset");
            original = sizeValue(dict, "sourceSize");
        }
        break;
    default:
        return nullptr;
    }
    // No usable untrimmed size means the frame counts as untrimmed. Left at zero, a 60 wide
    // picture would be drawn 30 to the left of its place.
    if (original.width <= 0 || original.height <= 0)
        original = rect.size;
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!g_instance)
        g_instance = new SpriteFrameCache();
    return g_instance;
}

void SpriteFrameCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addFrames(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log::error("sprite", "atlas '%s': its texture '%s' does not load", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture)
{
    // Null is refused here because addFrames takes a null texture as the request to find the
    // texture from the plist.
    if (!texture) {
        log::error("sprite", "atlas '%s': the texture is null", plist.c_str());
        return false;
    }
    return addFrames(plist, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, Texture* texture)
{
    ValueMap root = FileUtils::getInstance()->getValueMapFromFile(plist);
    // Points into root, which therefore has to live until the loop below is done.
    const Value* frames = entry(root, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log::error("sprite", "atlas '%s' has no frames dictionary", plist.c_str());
        return false;
    }
    // A plist without metadata or format reads as 0 and is taken in the layout of plain x, y,
    // width and height numbers.
    int format = intValue(mapValue(root, "metadata"), "format");
    if (format < 0 || format > 3) {
        log::error("sprite", "atlas '%s' is in format %d; formats 0 to 3 are read", plist.c_str(), format);
        return false;
    }
    if (!texture) {
        std::string textureFile = textureFileOf(plist, root);
        texture = TextureCache::getInstance()->addImage(textureFile);
        if (!texture) {
            log::error("sprite", "atlas '%s': its texture '%s' does not load", plist.c_str(), textureFile.c_str());
            return false;
        }
    }
    // Creates the record even if no entry yields a frame, so the plist then counts as loaded.
    // Adding the same plist again appends to its record.
    auto& names = _framesOfFile[plist];
    for (const auto& item : frames->asValueMap()) {
        if (item.second.getType() != Value::Type::MAP)
            continue;
        SpriteFrame* frame = frameOf(item.second.asValueMap(), format, texture);
        if (!frame)
            continue;
        _frames.insert(item.first, frame);
        names.emplace_back(item.first, frame);
    }
    return true;
}

// Tells whether a record exists for the plist, not whether its frames are still cached: removing
// frames one by one by name does not change the answer.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _framesOfFile.count(plist) != 0;
}

// No plist is recorded for a frame added this way. It takes over the name if that is already in
// use.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        log::error("sprite", "addSpriteFrame '%s': the frame is null", name.c_str());
        return;
    }
    _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    return _frames.at(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _framesOfFile.find(plist);
    if (it == _framesOfFile.end())
        return;
    for (const auto& added : it->second)
        if (_frames.at(added.first) == added.second)
            _frames.erase(added.first);
    // Erased last, since the loop walks the list inside this entry.
    _framesOfFile.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    // Cleared together with the frames; otherwise isSpriteFramesWithFileLoaded would still report
    // plists whose frames are gone.
    _framesOfFile.clear();
}

} // namespace engine

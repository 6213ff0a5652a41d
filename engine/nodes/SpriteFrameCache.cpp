#include "engine/nodes/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* g_instance = nullptr;

using tinyxml2::XMLElement;

// The value element that follows <key>name</key> in a <dict>, or null.
const XMLElement* dictValue(const XMLElement* dict, const char* name)
{
    if (!dict)
        return nullptr;
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const char* text = key->GetText();
        if (text && std::strcmp(text, name) == 0)
            return key->NextSiblingElement();
    }
    return nullptr;
}

std::string stringValue(const XMLElement* dict, const char* name)
{
    const XMLElement* value = dictValue(dict, name);
    const char* text = value ? value->GetText() : nullptr;
    return text ? text : "";
}

bool boolValue(const XMLElement* dict, const char* name)
{
    const XMLElement* value = dictValue(dict, name);
    return value && std::strcmp(value->Name(), "true") == 0;
}

float numberValue(const XMLElement* dict, const char* name)
{
    const XMLElement* value = dictValue(dict, name);
    const char* text = value ? value->GetText() : nullptr;
    return text ? std::strtof(text, nullptr) : 0.0f;
}

int intValue(const XMLElement* dict, const char* name)
{
    return static_cast<int>(numberValue(dict, name));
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
            out[n++] = std::strtof(p, &end);
            p = end > p ? end : p + 1;
        } else {
            ++p;
        }
    }
}

Rect rectValue(const XMLElement* dict, const char* name)
{
    float v[4];
    numbersOf(stringValue(dict, name), v, 4);
    return Rect(v[0], v[1], v[2], v[3]);
}

Vec2 pointValue(const XMLElement* dict, const char* name)
{
    float v[2];
    numbersOf(stringValue(dict, name), v, 2);
    return Vec2(v[0], v[1]);
}

Size sizeValue(const XMLElement* dict, const char* name)
{
    float v[2];
    numbersOf(stringValue(dict, name), v, 2);
    return Size(v[0], v[1]);
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string textureFileOf(const std::string& plist, const XMLElement* root)
{
    const XMLElement* metadata = dictValue(root, "metadata");
    std::string name = stringValue(metadata, "realTextureFileName");
    if (name.empty())
        name = stringValue(metadata, "textureFileName");
    if (!name.empty())
        return folderOf(plist) + name;
    size_t dot = plist.find_last_of('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

// One frame of the atlas in the layout of its format.
SpriteFrame* frameOf(const XMLElement* dict, int format, Texture* texture)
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
        original = Size(std::abs(numberValue(dict, "originalWidth")), std::abs(numberValue(dict, "originalHeight")));
        break;
    case 2:
        rect = rectValue(dict, "frame");
        rotated = boolValue(dict, "rotated");
        offset = pointValue(dict, "offset");
        original = sizeValue(dict, "sourceSize");
        break;
    case 3:
        if (dictValue(dict, "textureRect")) {
            Size size = sizeValue(dict, "spriteSize");
            Rect textureRect = rectValue(dict, "textureRect");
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
    std::vector<unsigned char> bytes = Image::readFile(plist);
    if (bytes.empty())
        return false;
    return addFrames(plist, bytes, nullptr);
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
    if (!texture) {
        log::error("sprite", "atlas '%s': the texture is null", plist.c_str());
        return false;
    }
    std::vector<unsigned char> bytes = Image::readFile(plist);
    if (bytes.empty())
        return false;
    return addFrames(plist, bytes, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, const std::vector<unsigned char>& bytes, Texture* texture)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        log::error("sprite", "atlas '%s' is not a property list: %s", plist.c_str(), document.ErrorStr());
        return false;
    }
    const XMLElement* plistElement = document.FirstChildElement("plist");
    const XMLElement* root = plistElement ? plistElement->FirstChildElement("dict") : nullptr;
    const XMLElement* frames = dictValue(root, "frames");
    if (!frames || std::strcmp(frames->Name(), "dict") != 0) {
        log::error("sprite", "atlas '%s' has no frames dictionary", plist.c_str());
        return false;
    }
    int format = intValue(dictValue(root, "metadata"), "format");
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
    std::vector<std::string>& names = _framesOfFile[plist];
    for (const XMLElement* key = frames->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const XMLElement* dict = key->NextSiblingElement();
        const char* name = key->GetText();
        if (!name || !dict || std::strcmp(dict->Name(), "dict") != 0)
            continue;
        SpriteFrame* frame = frameOf(dict, format, texture);
        if (!frame)
            continue;
        _frames.insert(name, frame);
        names.emplace_back(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _framesOfFile.count(plist) != 0;
}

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
    SpriteFrame* frame = _frames.at(name);
    if (!frame)
        log::debug("sprite", "no sprite frame named '%s'", name.c_str());
    return frame;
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
    for (const std::string& name : it->second)
        _frames.erase(name);
    _framesOfFile.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    _framesOfFile.clear();
}

} // namespace engine

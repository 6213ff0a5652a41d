#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/RefMap.h"

namespace engine {

class SpriteFrame;
class Texture;

// Sprite frames by name, read from property-list atlases in the common format that atlas
// packers write (formats 0 to 3; trimmed and rotated frames included).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Reads the atlas and the texture it names (metadata textureFileName, beside the plist,
    // else the plist's name with .png). A name already cached is replaced.
    // False with a log line when the plist or its texture does not load.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture file given.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same with a texture the caller loaded.
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    // Whether the frames of this plist were added (and not removed since).
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when there is no such frame, without a log line: much of the game asks for a frame
    // first and falls back to a file by design; a caller that needs the frame says so.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that this plist added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;

    bool addFrames(const std::string& plist, Texture* texture);

    RefMap<std::string, SpriteFrame*> _frames;
    // plist -> the names it added, with the frame each got (not retained: compared only), so
    // that removing a plist spares a name another plist has taken over since.
    std::unordered_map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>> _framesOfFile;
};

} // namespace engine

#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/RefMap.h"

namespace engine {

class Image;
class Texture;

// Textures by key, the name exactly as the caller gave it ("img/home.png" and its full path
// are two keys). Removal only drops the cache's reference: a texture still in use lives on.
//
// Asynchronous loads decode on one loader thread (file layer and decode hook included) and
// finish on the engine thread, through the scheduler's hand-over queue: the texture is made
// and cached there and the callback runs in the frame after the decode ended.
class TextureCache {
public:
    using Callback = std::function<void(Texture*)>;

    static TextureCache* getInstance();
    // Stops the loader thread and drops every texture (tests and shutdown).
    static void destroyInstance();

    // The cached texture, or the file loaded now; null with a log line when it does not load.
    Texture* addImage(const std::string& path);
    // Caches a texture of the image under `key` (or returns the one cached already).
    Texture* addImage(const Image* image, const std::string& key);
    // Loads in the background; `callback` (may be empty) gets the texture, or null when the
    // file did not load. A texture already cached is handed over in the next frame.
    void addImageAsync(const std::string& path, Callback callback);
    // Forgets the callbacks of pending loads of `path` (the loads still fill the cache).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();

    Texture* getTextureForKey(const std::string& key) const;
    // The key under which the texture is cached, or empty.
    std::string getTextureKey(const Texture* texture) const;
    bool removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache();
    ~TextureCache();

    struct Request {
        std::string path;
        Callback callback;
    };
    // State shared with the loader thread and with functions queued for the engine thread,
    // which may outlive the cache.
    struct Loader;

    void loaderMain();
    void finishAsync(const std::string& path, Image* image);

    RefMap<std::string, Texture*> _textures;
    std::shared_ptr<Loader> _loader;
    std::thread _thread;
};

} // namespace engine

/*
 * Keeps textures by key and fills the table either at once, on the calling thread, or through a
 * single loader thread. An asynchronous request notes its callback in `waiting` and puts its path
 * in `queue`; loaderMain() decodes the file and hands a function to the scheduler, which brings
 * the image to finishAsync() on the engine thread. The mutex guards `queue` and `quit` only, so
 * the texture table and `waiting` must be touched on the engine thread alone. The shared Loader
 * lets a handed-over function run after the cache is gone and find `cache` null.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {
TextureCache* g_instance = nullptr;
} // namespace

struct TextureCache::Loader {
    std::mutex mutex;
    std::condition_variable wake;
    // Paths to decode, in order, each with the scheduler (retained) that gets the result.
    std::deque<std::pair<std::string, Scheduler*>> queue;
    // An entry means that a load of the path is under way, even when all its callbacks are empty.
    std::unordered_map<std::string, std::vector<Callback>> waiting;  // engine thread only
    TextureCache* cache = nullptr;                                   // null once the cache is gone
    bool quit = false;
};

TextureCache* TextureCache::getInstance()
{
    if (!g_instance)
        g_instance = new TextureCache();
    return g_instance;
}

void TextureCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

// No thread starts here; the first request for an uncached path starts it.
TextureCache::TextureCache() : _loader(std::make_shared<Loader>())
{
    _loader->cache = this;
}

TextureCache::~TextureCache()
{
    {
        // `quit` changes under the lock, so the loader cannot test its wait condition, miss the
        // change and then sleep through the notify. Each queued request holds a scheduler
        // reference, which is given back here because the loader will not take it.
        std::lock_guard<std::mutex> lock(_loader->mutex);
        _loader->quit = true;
        _loader->cache = nullptr;
        for (auto& request : _loader->queue)
            request.second->release();
        _loader->queue.clear();
    }
    _loader->wake.notify_all();
    // A decode in progress ends before join() returns. The thread enters through `this`, so it
    // must be over before the members go.
    if (_thread.joinable())
        _thread.join();
    _loader->waiting.clear();
}

Texture* TextureCache::addImage(const std::string& path)
{
    // Pending loads are not consulted: a path still being decoded in the background is decoded
    // here too, and finishAsync() then uses the texture cached here.
    if (Texture* cached = _textures.at(path))
        return cached;
    Image image;
    if (!image.initWithImageFile(path))
        return nullptr;
    return addImage(&image, path);
}

Texture* TextureCache::addImage(const Image* image, const std::string& key)
{
    if (Texture* cached = _textures.at(key))
        return cached;
    Texture* texture = Texture::createWithImage(image);
    if (!texture)
        return nullptr;
    texture->setName(key);
    _textures.insert(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback)
{
    Scheduler* scheduler = SceneManager::getInstance()->getScheduler();
    if (Texture* cached = _textures.at(path)) {
        // The cache may drop the texture before the queued function runs, so the function has its
        // own reference.
        cached->retain();
        scheduler->performFunctionInEngineThread([cached, callback]() {
            if (callback)
                callback(cached);
            cached->release();
        });
        return;
    }
    // Three requests for one path before it finishes give one decode and three callbacks, called
    // in the order of the requests. An empty callback is stored too, since the size tells whether
    // a load is already queued.
    auto& callbacks = _loader->waiting[path];
    callbacks.push_back(std::move(callback));
    if (callbacks.size() > 1)
        return;  // already on its way
    if (!_thread.joinable())
        _thread = std::thread([this]() { loaderMain(); });
    {
        std::lock_guard<std::mutex> lock(_loader->mutex);
        // Retained before the loader can see the entry; the loader takes this reference over.
        scheduler->retain();
        _loader->queue.emplace_back(path, scheduler);
    }
    _loader->wake.notify_one();
}

void TextureCache::loaderMain()
{
    std::shared_ptr<Loader> loader = _loader;
    for (;;) {
        std::string path;
        Scheduler* scheduler = nullptr;
        {
            std::unique_lock<std::mutex> lock(loader->mutex);
            // The lock is held only to take a request, not during the decode, so addImageAsync()
            // does not wait for a file.
            loader->wake.wait(lock, [&]() { return loader->quit || !loader->queue.empty(); });
            if (loader->quit)
                return;
            path = loader->queue.front().first;
            scheduler = loader->queue.front().second;
            loader->queue.pop_front();
        }
        auto image = std::make_shared<Image>();
        // A failed decode is handed over as a null image, so the waiting callbacks still get their
        // answer.
        if (!image->initWithImageFile(path))
            image.reset();
        // The function owns the scheduler reference from here on. It is released where the
        // function ends, on the engine thread, whether the function runs or is dropped because
        // the engine shut down first (reference counts change on that thread only).
        std::shared_ptr<Scheduler> owner(scheduler, [](Scheduler* s) { s->release(); });
        scheduler->performFunctionInEngineThread([loader, path, image, owner = std::move(owner)]() {
            if (loader->cache)
                loader->cache->finishAsync(path, image.get());
        });
    }
}

void TextureCache::finishAsync(const std::string& path, Image* image)
{
    Texture* texture = _textures.at(path);
    if (!texture && image)
        texture = addImage(image, path);
    if (!texture)
        log::error("render", "async load of '%s' failed", path.c_str());
    auto it = _loader->waiting.find(path);
    if (it == _loader->waiting.end())
        return;
    // Taken out of the table before the first call: a callback may request the same path again,
    // which then makes a new entry instead of changing the list being walked.
    std::vector<Callback> callbacks = std::move(it->second);
    _loader->waiting.erase(it);
    if (texture)
        texture->retain();  // a callback may remove it from the cache
    for (auto& callback : callbacks)
        if (callback)
            callback(texture);
    if (texture)
        texture->release();
}

// Callbacks are emptied, not removed. With the list still at size 1, a new request makes it 2 and
// joins the running load.
void TextureCache::unbindImageAsync(const std::string& path)
{
    auto it = _loader->waiting.find(path);
    if (it != _loader->waiting.end())
        for (auto& callback : it->second)
            callback = nullptr;
}

void TextureCache::unbindAllImageAsync()
{
    for (auto& entry : _loader->waiting)
        for (auto& callback : entry.second)
            callback = nullptr;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const
{
    return _textures.at(key);
}

std::string TextureCache::getTextureKey(const Texture* texture) const
{
    for (const auto& entry : _textures)
        if (entry.second == texture)
            return entry.first;
    return std::string();
}

bool TextureCache::removeTextureForKey(const std::string& key)
{
    return _textures.erase(key);
}

void TextureCache::removeTexture(Texture* texture)
{
    if (!texture)
        return;
    std::string key = getTextureKey(texture);
    if (!key.empty())
        _textures.erase(key);
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    // Keys are collected first because erasing would disturb the walk over the table.
    std::vector<std::string> unused;
    for (const auto& entry : _textures)
        if (entry.second->getReferenceCount() == 1)
            unused.push_back(entry.first);
    for (const auto& key : unused)
        _textures.erase(key);
}

} // namespace engine

/*
 * Renders a node into a texture, saves that as an image and remembers its path, so that one saved
 * image at a time is kept. Both public forms pass through save(), which draws the node, settles
 * the name, removes the previous image and starts the write. The rest happens in saved(), called
 * by the render texture with the written path. The stored path is the only link between one save
 * and the next.
 */
#include "gui/zemSaveToFile.h"

#include <cstdio>

#include "common/CStrinCfg.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/platform/MessageBox.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemUtils.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

namespace {

const char* const kTag = "zem_SaveToFile";
const char* const kPreSaveKey = "preSaveImageFile";

std::string timeFileName()
{
    const std::tm now = zem_GetTimeInfo();
    char name[64];
    std::snprintf(name, sizeof name, "%d_%d_%d_%d_%d_%d.png", now.tm_year + 1900, now.tm_mon, now.tm_mday,
                  now.tm_hour, now.tm_min, now.tm_sec);
    return name;
}

// The path is stored before the copy is tried, so the next save removes this image whether or not
// the album took it. The tip depends on the copy: without the copy flag no message box appears.
void saved(const std::string& path, bool copy, bool tip)
{
    KeyValueStore::getInstance()->setStringForKey(kPreSaveKey, path);
    if (!copy)
        return;
    // The album gets the bare file name: "/data/shots/a.png" gives "a.png", and a path without a
    // slash is used whole.
    const size_t slash = path.find_last_of('/');
    const bool ok = CPlatformDelegate::getInstance()->doCopyPictureToPhoto(
        path, slash == std::string::npos ? path : path.substr(slash + 1));
    if (tip)
        MessageBox::show(getLocalString(ok ? "saveTip" : "saveFaild"), "");
}

void save(Node* node, CallFunc* callAction, std::string fileName, bool copy, bool tip, const std::string& folder)
{
    if (node == nullptr)
        return;
    const Size size = node->getContentSize();
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture == nullptr) {
        log::error(kTag, "cannot render a %gx%g node to save it", size.width, size.height);
        return;
    }
    texture->begin();
    texture->renderNode(node);
    texture->end();
    if (callAction != nullptr)
        texture->setUserObject(callAction);
    // The name has to be settled before the check and the path below, which both use it.
    if (fileName.empty())
        fileName = timeFileName();
    // A name that climbs out of its folder is refused: the image goes to the writable folder.
    if ((folder + fileName).find("..") != std::string::npos) {
        log::error(kTag, "refusing to save to \"%s%s\"", folder.c_str(), fileName.c_str());
        return;
    }
    // The previous image goes first; the file layer removes only files of the writable folder,
    // whatever the stored path says.
    const std::string previous = KeyValueStore::getInstance()->getStringForKey(kPreSaveKey, "");
    if (!previous.empty())
        FileUtils::getInstance()->removeFile(previous);
    // The parts are joined without a separator, so a folder has to end in its own slash: "shots/"
    // and "a.png" give "shots/a.png" under the writable folder.
    const std::string path = FileUtils::getInstance()->getWritablePath() + folder + fileName;
    if (!folder.empty())
        FileUtils::getInstance()->createDirectory(folder);
    texture->saveToFile(path, [copy, tip](RenderTexture*, const std::string& written) { saved(written, copy, tip); });
}

} // namespace

void zem_SaveToFile(Node* node, CallFunc* callAction, const std::string& fileName, bool copy, bool tip)
{
    save(node, callAction, fileName, copy, tip, "");
}

void zem_SaveToFile(Node* node, const std::string& fileName, bool copy, bool tip, const std::string& folder)
{
    save(node, nullptr, fileName, copy, tip, folder);
}

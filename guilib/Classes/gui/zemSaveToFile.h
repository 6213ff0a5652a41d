#pragma once

#include <string>

namespace engine {
class CallFunc;
class Node;
}

// Renders the node into an image of its content size and saves it as a PNG with alpha in the
// writable folder (an empty name becomes one made of the local time), deleting the image the
// previous save left. With the copy flag the image is then copied to the photo album, and with
// the tip flag a message box tells whether that worked. The first form keeps the call action
// on the render texture and does not run it.
void zem_SaveToFile(engine::Node* node, engine::CallFunc* callAction, const std::string& fileName, bool copy,
                    bool tip);
// The same, into a folder of the writable folder.
void zem_SaveToFile(engine::Node* node, const std::string& fileName, bool copy, bool tip, const std::string& folder);

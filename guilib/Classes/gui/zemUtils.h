#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// The toolkit's free helpers that need no drawing: text, time, geometry and placement.

// The decimal text of an integer.
std::string toStr(int value);

// The pieces of the text that a separator follows: "a,b," gives a and b, "a,b" only a, and a
// text without the separator (or an empty separator) nothing. Empty pieces between two
// separators are kept.
std::vector<std::string> splitString(const std::string& text, const std::string& separator);

// The text with every occurrence of the character removed.
std::string zem_RemoveChar(const std::string& text, char character);

// The angle of the line from a to b in degrees, -90 to 90.
float zem_GetPointAngle(const engine::Vec2& a, const engine::Vec2& b);

// The local time now, broken down.
std::tm zem_GetTimeInfo();

// True when the device's language is simplified Chinese.
bool isChinese();

// Puts the path in front of the search paths.
void zem_SetFirstSearchPath(const std::string& path);

// False for a null node; else true when the node and every ancestor are visible.
bool isVisibleInScene(engine::Node* node);

// Places the node at the centre of the parent's content size, or of the window without a parent.
void zem_ToNodeCenter(engine::Node* node, engine::Node* parent);
void zem_ToNodeWidthCenter(engine::Node* node, engine::Node* parent);
void zem_ToNodeHeightCenter(engine::Node* node, engine::Node* parent);

#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A row of page dots centred on the node's origin: the current page with the selected image,
// every other page with the normal image.
class CPagePoint : public engine::Node {
public:
    static CPagePoint* create(const std::string& selectedImage, const std::string& normalImage, short count,
                              short selected);

    // An index outside the pages shows every dot as normal.
    void setShowIndex(short index);
    // Lays the dots out again with gap points between neighbours.
    void updatePosition(float gap);

    const std::vector<engine::Sprite*>& getDots() const { return m_dots; }

private:
    void build(short selected);

    short m_count = 0;                   // pages given at creation
    std::string m_selectedImage;         // the current page's dot
    std::string m_normalImage;           // the other dots
    std::vector<engine::Sprite*> m_dots; // in page order, children of the node
};

/*
 * Builds a node with a stretched frame image behind its children and, when asked, a cover image in
 * front, so that children added at z-orders between the two show through the middle.
 */
#include "gui/zemNodeFrame.h"

#include "engine/nodes/Scale9Sprite.h"
#include "gui/zemSprites.h"

using namespace engine;

zemNodeFrame* zemNodeFrame::create(const Size& size, const char* frameImage, const char* coverImage)
{
    zemNodeFrame* node = new zemNodeFrame();
    node->Node::init();
    node->setContentSize(size);
    // Size::ZERO makes the factory skip its own sizing, so the next line alone decides the size.
    node->m_frame = zem_CreateScale9Sprite(frameImage != nullptr ? frameImage : "", Size::ZERO);
    node->m_frame->setPreferredSize(size);
    node->Node::addChild(node->m_frame, kFrameZOrder);
    if (coverImage != nullptr) {
        node->m_cover = zem_CreateScale9Sprite(coverImage, Size::ZERO);
        node->m_cover->setPreferredSize(size);
        node->Node::addChild(node->m_cover, kCoverZOrder);
    }
    node->autorelease();
    return node;
}

void zemNodeFrame::addChild(Node* child) { Node::addChild(child); }
void zemNodeFrame::addChild(Node* child, int localZOrder) { Node::addChild(child, localZOrder); }
void zemNodeFrame::addChild(Node* child, int localZOrder, int tag) { Node::addChild(child, localZOrder, tag); }

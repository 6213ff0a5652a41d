#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

enum Obstacle_Type {
    OBSTACLE_WALLS = 0,  // two walls that close to the middle and open again
    OBSTACLE_BARS = 1,   // two bars turning about their centres
    OBSTACLE_ARMS = 2,   // two crossed arms turning about their centres
};

// One obstacle of the jumping ball: two sprite parts side by side, each with its own body
// that reports contact with the ball but never pushes it.
class Obstacle : public engine::Node {
public:
    // Masks and tag of every part body.
    static constexpr int PART_TAG = 4;
    static constexpr uint32_t PART_CATEGORY = 2;
    static constexpr uint32_t PART_COLLISION = 0xfffe;
    static constexpr uint32_t PART_CONTACT = 3;
    // Passed bars and arms stop reporting the ball.
    static constexpr uint32_t PART_CONTACT_PASSED = 0xfffe;
    static constexpr int DEFAULT_ALPHA = 200;
    static constexpr float TURN_SECONDS = 6.0f;
    static constexpr float PASSED_FADE_SECONDS = 1.5f;
    static constexpr int PASSED_FADE_TAG = 1;  // the passed fade's action tag on each part
    static constexpr float BAR_GAP = 6.0f;

    static Obstacle* create(Obstacle_Type type);

    bool init() override;
    virtual Obstacle_Type getObType() const { return m_type; }
    virtual void setObType(Obstacle_Type type) { m_type = type; }
    virtual float getObsHeight() const { return m_height; }
    virtual void setObsHeight(float height) { m_height = height; }
    virtual int getPreAlpha() const { return m_preAlpha; }
    virtual void setPreAlpha(int alpha) { m_preAlpha = alpha; }

    bool getActive() const { return m_active; }
    // Shows or hides the obstacle with the flag.
    void setActive(bool active);
    bool getHadPassed() const { return m_hadPassed; }
    // True fades bars and arms and disarms their contact with the ball; walls stay as they are.
    void setHadPassed(bool passed);
    // Makes a pooled obstacle new again: armed, shown, and no longer fading; its parts keep
    // turning or sliding.
    void resetInitState();

    const std::vector<engine::Node*>& getParts() const { return m_parts; }

    // Stores the colour's alpha as the previous alpha and tints the node.
    void setColor4B(engine::Node* node, const engine::Color4B& colour);
    // A box body of the node's size, offset by half its width, with the part masks and tag.
    static void createPhysicsBodyForOBThree(engine::Node* node);

    // Picks the turning direction of the next bars or arms; flips at each one.
    static bool isReverse;

private:
    void initView();
    void initWalls(float windowWidth);
    void initTurning(const char* image, bool arms);
    static void setPartMasks(engine::Node* part);
    static void setPartContact(engine::Node* part, uint32_t bits);

    bool m_active = true;                  // in play (visible); false: the pool may hand it out
    bool m_hadPassed = false;              // the ball has risen past it
    Obstacle_Type m_type = OBSTACLE_WALLS;
    float m_height = 0.0f;                 // extent above the origin the ball must clear
    int m_preAlpha = DEFAULT_ALPHA;        // opacity given back to the parts on reuse
    std::vector<engine::Node*> m_parts;    // left then right; children, owned by the node tree
};

#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Rect.h"
#include "engine/nodes/TextureRegion.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// An emitter of textured quads, configured from a particle property list in the common
// particle-designer format (or by its setters), simulated once a frame while it is on the
// stage and drawn in one batch with its blend mode.
//
// Units: points, seconds, degrees (angles counter-clockwise from +x, spin clockwise), colours
// 0 to 1. A variance v makes a value spread evenly over value ± v.
class SpriteFrame;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    // Where live particles are drawn when the emitter moves: FREE leaves them where they were
    // born in the world, RELATIVE where they were born in the parent, GROUPED moves them along.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;
    // The most particles a particle file may ask for: room for them is taken up front.
    static constexpr int MAX_FILE_PARTICLES = 10000;

    // Null with a log line when the file is missing, is not a particle list, or names no
    // usable texture.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int numberOfParticles);

    bool initWithFile(const std::string& plistFile);
    // `dirname` is where a texture file named in the dictionary is looked for first.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& dirname = "");
    bool initWithTotalParticles(int numberOfParticles);

    // ---- life of the system ----
    void stopSystem();
    // Starts emitting anew and kills the particles alive.
    void resetSystem();
    bool isActive() const { return _active; }
    bool isFull() const { return static_cast<int>(_particles.size()) >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    // ---- emitter ----
    float getDuration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds; }
    int getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(int count);
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    Mode getEmitterMode() const { return _mode; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }

    // ---- each particle ----
    float getLife() const { return _life; }
    void setLife(float seconds) { _life = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getAngle() const { return _angle; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    float getStartSize() const { return _startSize; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float size) { _endSizeVar = size; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }

    // ---- gravity mode ----
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float speed) { _speedVar = speed; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setRadialAccelVar(float accel) { _radialAccelVar = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setTangentialAccelVar(float accel) { _tangentialAccelVar = accel; }
    bool getRotationIsDir() const { return _rotationIsDir; }
    void setRotationIsDir(bool follows) { _rotationIsDir = follows; }

    // ---- radius mode ----
    float getStartRadius() const { return _startRadius; }
    void setStartRadius(float radius) { _startRadius = radius; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setStartRadiusVar(float radius) { _startRadiusVar = radius; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadius(float radius) { _endRadius = radius; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setEndRadiusVar(float radius) { _endRadiusVar = radius; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    void setRotatePerSecondVar(float degrees) { _rotatePerSecondVar = degrees; }

    // ---- drawing ----
    Texture* getTexture() const { return _texture.get(); }
    void setTexture(Texture* texture);
    // Draws every particle with part of a texture (in texture pixels, y down; a rotated rect is
    // stored turned clockwise, as in sprite sheets).
    void setTextureWithRect(Texture* texture, const Rect& rect, bool rotated = false);
    // Draws every particle with a sprite frame's picture.
    void setDisplayFrame(SpriteFrame* frame);
    BlendMode getBlendMode() const { return _blendMode; }
    void setBlendMode(BlendMode mode) { _blendMode = mode; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    ParticleSystem();
    ~ParticleSystem() override;

private:
    struct Particle {
        Vec2 pos;             // from the emitter's origin
        Vec2 startPos;        // where the emitter was at birth (world or parent, by position type)
        Color4F color, deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f;
    };

    void addParticle();
    void updateParticle(Particle& p, float dt);
    float spread();  // evenly in [-1, 1]
    Vec2 emitterOrigin() const;
    bool loadTexture(const ValueMap& dictionary, const std::string& dirname);

    std::string _file;            // the property list it came from, for log lines
    std::vector<Particle> _particles;
    std::mt19937 _random;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.0f;        // seconds since the system (re)started
    float _emitCounter = 0.0f;    // seconds of emission not yet spent on particles

    float _duration = DURATION_INFINITY;  // seconds; -1 emits for ever
    int _totalParticles = 0;              // most particles alive at once
    float _emissionRate = 0.0f;           // particles a second
    Mode _mode = Mode::GRAVITY;
    PositionType _positionType = PositionType::FREE;
    Vec2 _sourcePosition, _posVar;

    float _life = 0.0f, _lifeVar = 0.0f;
    float _angle = 0.0f, _angleVar = 0.0f;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSize = 0.0f, _startSizeVar = 0.0f, _endSize = 0.0f, _endSizeVar = 0.0f;
    float _startSpin = 0.0f, _startSpinVar = 0.0f, _endSpin = 0.0f, _endSpinVar = 0.0f;

    Vec2 _gravity;
    float _speed = 0.0f, _speedVar = 0.0f;
    float _radialAccel = 0.0f, _radialAccelVar = 0.0f;
    float _tangentialAccel = 0.0f, _tangentialAccelVar = 0.0f;
    bool _rotationIsDir = false;

    float _startRadius = 0.0f, _startRadiusVar = 0.0f, _endRadius = 0.0f, _endRadiusVar = 0.0f;
    float _rotatePerSecond = 0.0f, _rotatePerSecondVar = 0.0f;

    RefPtr<Texture> _texture;
    TextureRegion _region;        // the part of the texture drawn; the whole of it by default
    BlendMode _blendMode = BlendMode::Normal;

    std::vector<Vertex> _vertices;  // reused each frame
    std::vector<int> _indices;
};

} // namespace engine

/*
 * Builds an emitter from a property list, simulates its particles and draws them as one batch of
 * quads. Loading copies the settings into fields and finishes with the texture, whose success
 * decides the result. On each update new particles are emitted first, then all live ones are aged,
 * moved or dropped, and a finished system may leave its parent. Particles keep their position
 * relative to the emitter's origin plus the origin at birth; draw combines the two according to
 * the position type. Settings used by addParticle affect only particles born later, while gravity,
 * the mode and the position type also act on live ones.
 */
#include "engine/nodes/ParticleSystem.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
const char* const kTag = "particle";
constexpr float kPi = 3.14159265358979f;
float radians(float degrees) { return degrees * kPi / 180.0f; }

// The blend factors the format stores (OpenGL enumerants).
constexpr int GL_ONE = 1;
constexpr int GL_SRC_ALPHA = 0x0302;
constexpr int GL_ONE_MINUS_SRC_ALPHA = 0x0303;

// A missing key is not an error: it quietly yields the fallback, so sparse lists still load.
float number(const ValueMap& d, const char* key, float fallback = 0.0f)
{
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asFloat();
}

int integer(const ValueMap& d, const char* key, int fallback = 0)
{
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asInt();
}

// Channels are looked up one by one, as in "startColor" + "Red"; a missing one counts as 0, so a
// colour absent from the list is transparent black.
Color4F colour(const ValueMap& d, const char* prefix)
{
    const std::string p(prefix);
    return Color4F(number(d, (p + "Red").c_str()), number(d, (p + "Green").c_str()),
                   number(d, (p + "Blue").c_str()), number(d, (p + "Alpha").c_str()));
}

// Our textures hold straight alpha, so "one, one minus source alpha" (meant for premultiplied
// images) draws as normal blending, and any pair that adds to the destination as additive.
BlendMode blendModeFor(int source, int destination)
{
    (void)source;
    return destination == GL_ONE ? BlendMode::Additive : BlendMode::Normal;
}

// Inflates gzip or zlib data; empty on any fault.
std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& in)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK)  // 32: detect the gzip or zlib header
        return {};
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    int status = Z_OK;
    // inflate returns Z_OK while it makes progress. Truncated input ends in an error status rather
    // than Z_STREAM_END, so the partial output is thrown away below.
    while (status == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        // Only the part of the chunk that was filled in this round is appended.
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : std::vector<uint8_t>();
}

Texture* textureFromFile(const std::string& file) { return TextureCache::getInstance()->addImage(file); }
} // namespace

ParticleSystem::ParticleSystem() : _random(std::random_device{}()) {}
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles)
{
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Sets up capacity only. The emission rate stays at its default of 0, so a system made this way
// emits nothing until setEmissionRate is called.
bool ParticleSystem::initWithTotalParticles(int numberOfParticles)
{
    if (!Node::init())
        return false;
    if (numberOfParticles <= 0) {
        log::error(kTag, "a particle system needs room for at least one particle, not %d", numberOfParticles);
        return false;
    }
    setTotalParticles(numberOfParticles);
    _active = true;
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    if (!FileUtils::getInstance()->isFileExist(plistFile)) {
        log::error(kTag, "particle file '%s' is missing", plistFile.c_str());
        return false;
    }
    // A malformed list is reported by the reader, naming its fault.
    const ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    if (dictionary.empty())
        return false;
    const size_t slash = plistFile.find_last_of('/');
    // The slash is kept so that names can simply be appended: "fx/fire.plist" gives "fx/", and a
    // bare file name gives an empty string.
    const std::string dirname = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    // Set before the dictionary is read, because the log lines further on name it.
    _file = plistFile;
    return initWithDictionary(dictionary, dirname);
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname)
{
    int maxParticles = integer(d, "maxParticles");
    if (maxParticles <= 0) {
        log::error(kTag, "particle list '%s' has no positive maxParticles", _file.c_str());
        return false;
    }
    if (maxParticles > MAX_FILE_PARTICLES) {
        log::warn(kTag, "particle list '%s' asks for %d particles; %d are kept", _file.c_str(), maxParticles,
                  MAX_FILE_PARTICLES);
        maxParticles = MAX_FILE_PARTICLES;
    }
    // Must come before the emission rate is worked out, which uses _totalParticles.
    if (!initWithTotalParticles(maxParticles))
        return false;
    _duration = number(d, "duration", DURATION_INFINITY);
    _blendMode = blendModeFor(integer(d, "blendFuncSource", GL_SRC_ALPHA),
                              integer(d, "blendFuncDestination", GL_ONE_MINUS_SRC_ALPHA));

    _startColor = colour(d, "startColor");
    _startColorVar = colour(d, "startColorVariance");
    _endColor = colour(d, "finishColor");
    _endColorVar = colour(d, "finishColorVariance");
    _startSize = number(d, "startParticleSize");
    _startSizeVar = number(d, "startParticleSizeVariance");
    // A missing finish size reads as 0, so particles shrink to nothing; only an explicit -1 keeps
    // the start size.
    _endSize = number(d, "finishParticleSize");
    _endSizeVar = number(d, "finishParticleSizeVariance");
    _startSpin = number(d, "rotationStart");
    _startSpinVar = number(d, "rotationStartVariance");
    _endSpin = number(d, "rotationEnd");
    _endSpinVar = number(d, "rotationEndVariance");
    _angle = number(d, "angle");
    _angleVar = number(d, "angleVariance");
    _life = number(d, "particleLifespan");
    _lifeVar = number(d, "particleLifespanVariance");
    _sourcePosition = Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony"));
    _posVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    const int positionType = integer(d, "positionType");
    _positionType = positionType == 1 ? PositionType::RELATIVE : positionType == 2 ? PositionType::GROUPED
                                                                                     : PositionType::FREE;

    // The values of both modes are read whatever the mode, so setEmitterMode can switch later
    // without reloading.
    _mode = integer(d, "emitterType") == 1 ? Mode::RADIUS : Mode::GRAVITY;
    _gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    _speed = number(d, "speed");
    _speedVar = number(d, "speedVariance");
    _radialAccel = number(d, "radialAcceleration");
    _radialAccelVar = number(d, "radialAccelVariance");
    _tangentialAccel = number(d, "tangentialAcceleration");
    _tangentialAccelVar = number(d, "tangentialAccelVariance");
    _rotationIsDir = number(d, "rotationIsDir") != 0.0f;
    // In radius mode the format calls the start radius "max" and the end radius "min".
    _startRadius = number(d, "maxRadius");
    _startRadiusVar = number(d, "maxRadiusVariance");
    _endRadius = number(d, "minRadius");
    _endRadiusVar = number(d, "minRadiusVariance");
    _rotatePerSecond = number(d, "rotatePerSecond");
    _rotatePerSecondVar = number(d, "rotatePerSecondVariance");

    // Files may give the rate; otherwise the emitter keeps the system full.
    _emissionRate = number(d, "emissionRate", _life > 0 ? static_cast<float>(_totalParticles) / _life : 0.0f);
    // Written as a negated comparison so that NaN is caught too. A rate of 0 stops emission. With
    // no rate in the file, 100 particles living 2 seconds give 50 a second.
    if (!(_emissionRate >= 0.0f) || !std::isfinite(_emissionRate))
        _emissionRate = 0.0f;
    return loadTexture(d, dirname);
}

// Looks for the picture beside the list, then under the name as given, then in the embedded data.
// A file that exists but does not load falls through to the next choice; embedded data that does
// not decode ends the search with failure.
bool ParticleSystem::loadTexture(const ValueMap& d, const std::string& dirname)
{
    auto nameIt = d.find("textureFileName");
    const std::string name = nameIt == d.end() ? std::string() : nameIt->second.asString();
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& candidate : {dirname + name, name}) {
        // Without a name the first candidate would be the bare directory, so both are passed over.
        if (name.empty() || !files->isFileExist(candidate))
            continue;
        RefPtr<Texture> texture(textureFromFile(candidate));
        if (texture) {
            setTexture(texture.get());
            return true;
        }
    }
    auto dataIt = d.find("textureImageData");
    if (dataIt != d.end() && !dataIt->second.asString().empty()) {
        const std::string text = dataIt->second.asString();
        // The data is wrapped in lines, and may be padded.
        const std::string decoded = Base64::decode(text.data(), text.size(), Base64::Outside::Skip);
        std::vector<uint8_t> bytes(decoded.begin(), decoded.end());
        // An empty result means the bytes were not a complete compressed stream; they are then
        // tried unchanged as an image.
        std::vector<uint8_t> inflated = inflateAll(bytes);
        if (!inflated.empty())
            bytes.swap(inflated);  // the data is usually gzip'ed, but plain images are allowed
        RefPtr<Texture> texture(bytes.empty() ? nullptr : Texture::createWithData(bytes.data(), bytes.size()));
        if (texture) {
            texture->setName(name);
            setTexture(texture.get());
            return true;
        }
        log::error(kTag, "particle list '%s': the embedded texture '%s' does not decode", _file.c_str(), name.c_str());
        return false;
    }
    log::error(kTag, "particle list '%s': texture '%s' is neither a file nor embedded", _file.c_str(), name.c_str());
    return false;
}

// Reserving here means addParticle does not reallocate while update keeps within the limit.
// Lowering the count cuts live particles off the end of the vector, which is not ordered by age.
// Zero or less leaves the system permanently full, so it emits nothing.
void ParticleSystem::setTotalParticles(int count)
{
    _totalParticles = std::max(0, count);
    _particles.reserve(static_cast<size_t>(_totalParticles));
    if (static_cast<int>(_particles.size()) > _totalParticles)
        _particles.resize(static_cast<size_t>(_totalParticles));
}

void ParticleSystem::setTexture(Texture* texture)
{
    // The region is given in texture pixels, so the default covers the picture from edge to edge.
    const Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                      static_cast<float>(texture->getPixelsHigh()))
                               : Rect();
    setTextureWithRect(texture, whole, false);
}

void ParticleSystem::setTextureWithRect(Texture* texture, const Rect& rect, bool rotated)
{
    _texture.reset(texture);
    _region = TextureRegion(texture, rect, rotated);
}

void ParticleSystem::setDisplayFrame(SpriteFrame* frame)
{
    // A null frame leaves the current picture in place.
    if (frame)
        setTextureWithRect(frame->getTexture(), frame->getRect(), frame->isRotated());
}

// ---- life of the system ----

void ParticleSystem::stopSystem()
{
    // Only emission ends here; update goes on moving the live particles until they die. Clearing
    // the counter keeps leftover time from being spent after a restart.
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    // clear keeps the vector's capacity, so the room reserved earlier is still there.
    _particles.clear();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // This is what drives the simulation: without it update would not be called each frame.
    scheduleUpdate();
}

void ParticleSystem::onExit() { Node::onExit(); }

// Each call draws a new number, so every property and colour channel varies on its own. A life of
// 2 with a variance of 0.5 gives between 1.5 and 2.5 seconds.
float ParticleSystem::spread() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random); }

// Gives the emitter's place in the space that outlives its movement: the world for FREE, the
// parent for RELATIVE. GROUPED needs no record and yields zero. addParticle stores the result and
// draw compares against it.
Vec2 ParticleSystem::emitterOrigin() const
{
    switch (_positionType) {
    case PositionType::FREE: return convertToWorldSpace(Vec2());
    case PositionType::RELATIVE: return _position;
    case PositionType::GROUPED: break;
    }
    return Vec2();
}

void ParticleSystem::addParticle()
{
    Particle p;
    // A negative draw becomes 0; such a particle is removed in the very update that emitted it.
    p.timeToLive = std::max(0.0f, _life + _lifeVar * spread());
    // In radius mode updateParticle replaces this position before the particle is first drawn, so
    // the source position and its variance count only in gravity mode.
    p.pos = Vec2(_sourcePosition.x + _posVar.x * spread(), _sourcePosition.y + _posVar.y * spread());
    p.startPos = emitterOrigin();

    // Both ends are clamped before the rate is taken, so the colour moves steadily between two
    // valid values.
    const auto clamp01 = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    const Color4F start(clamp01(_startColor.r + _startColorVar.r * spread()),
                        clamp01(_startColor.g + _startColorVar.g * spread()),
                        clamp01(_startColor.b + _startColorVar.b * spread()),
                        clamp01(_startColor.a + _startColorVar.a * spread()));
    const Color4F end(clamp01(_endColor.r + _endColorVar.r * spread()), clamp01(_endColor.g + _endColorVar.g * spread()),
                      clamp01(_endColor.b + _endColorVar.b * spread()), clamp01(_endColor.a + _endColorVar.a * spread()));
    // A particle that lives no time changes nothing before it dies.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.color = start;
    // Changes are stored per second: red going from 1 to 0 over 2 seconds gives -0.5.
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    p.size = std::max(0.0f, _startSize + _startSizeVar * spread());
    // With the sentinel, deltaSize stays 0 and the size is constant. The end size is clamped
    // before the subtraction so that a negative draw cannot steepen the shrinking.
    if (_endSize != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.0f, _endSize + _endSizeVar * spread()) - p.size) / life;
    const float startSpin = _startSpin + _startSpinVar * spread();
    p.rotation = startSpin;
    // Uses the start spin already drawn, not a fresh one, so that the particle arrives at its own
    // end spin.
    p.deltaRotation = (_endSpin + _endSpinVar * spread() - startSpin) / life;

    const float angle = radians(_angle + _angleVar * spread());
    if (_mode == Mode::GRAVITY) {
        const float speed = _speed + _speedVar * spread();
        // Despite its name, dir is a full velocity in points per second, not a unit direction.
        p.dir = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = _radialAccel + _radialAccelVar * spread();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * spread();
        // Replaces the start spin with the heading at birth. The sign flips because rotation is
        // clockwise while atan2 counts counter-clockwise: a particle moving straight up gets -90.
        // It is not recomputed when gravity bends the path; only deltaRotation turns it
        // afterwards.
        if (_rotationIsDir)
            p.rotation = -std::atan2(p.dir.y, p.dir.x) * 180.0f / kPi;
    } else {
        p.radius = _startRadius + _startRadiusVar * spread();
        // The sentinel keeps the radius constant; any other end radius makes the particle spiral
        // in or out.
        if (_endRadius != START_RADIUS_EQUAL_TO_END_RADIUS)
            p.deltaRadius = (_endRadius + _endRadiusVar * spread() - p.radius) / life;
        p.angle = angle;
        // Holds radians per second in spite of the field's name, matching p.angle, so
        // updateParticle can add it without converting.
        p.degreesPerSecond = radians(_rotatePerSecond + _rotatePerSecondVar * spread());
    }
    _particles.push_back(p);
}

// Advances one particle by dt seconds. It reads the system's current mode, but a particle carries
// values only for the mode it was born in, so after a switch the other mode's fields are still at
// their defaults.
void ParticleSystem::updateParticle(Particle& p, float dt)
{
    if (_mode == Mode::GRAVITY) {
        Vec2 radial;
        const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the origin there is no outward direction; skipping the division avoids NaN, and
        // gravity alone acts.
        if (length > 0)
            radial = Vec2(p.pos.x / length, p.pos.y / length);
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1), so a
        // positive tangential acceleration pushes counter-clockwise.
        const Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        const Vec2 accel(radial.x * p.radialAccel + tangential.x + _gravity.x,
                         radial.y * p.radialAccel + tangential.y + _gravity.y);
        // Velocity changes first and the new value moves the particle. With dir (0, 100), gravity
        // (0, -200) and dt 0.1, dir.y becomes 80 and the particle rises 8 points.
        p.dir = Vec2(p.dir.x + accel.x * dt, p.dir.y + accel.y * dt);
        p.pos = Vec2(p.pos.x + p.dir.x * dt, p.pos.y + p.dir.y * dt);
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius rather than accumulated. The minus signs
        // put angle 0 to the left: a radius of 50 gives (-50, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                      p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    if (_active && _emissionRate > 0) {
        const float interval = 1.0f / _emissionRate;
        // Time does not build up while the system is full; otherwise a backlog would burst out as
        // soon as particles died.
        if (!isFull())
            _emitCounter += dt;
        // The remainder carries over, which keeps the rate independent of the frame rate. At 50 a
        // second the interval is 0.02, so a dt of 0.05 emits two particles and leaves 0.01.
        while (!isFull() && _emitCounter > interval) {
            addParticle();
            _emitCounter -= interval;
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed)
            stopSystem();
    } else if (_active && _duration != DURATION_INFINITY) {
        // A system with no emission rate still runs out its duration, so that it can stop and be
        // removed automatically.
        _elapsed += dt;
        if (_duration < _elapsed)
            stopSystem();
    }

    // The index moves on only past a survivor. After a removal the slot holds the former last
    // particle, which has not been aged yet in this update.
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        // Particles emitted above are aged by the full dt as well, so they have already moved when
        // first drawn.
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            updateParticle(p, dt);
            ++i;
        } else {
            p = _particles.back();  // order does not matter: particles blend alike
            _particles.pop_back();
        }
    }

    // Checked after the ageing loop, so the system leaves in the same update in which its last
    // particle dies. It must have been stopped first: a momentarily empty but active emitter
    // stays.
    if (!_active && _particles.empty() && _autoRemoveOnFinish && _parent) {
        unscheduleUpdate();
        // The parent may hold the last reference; the frame's pool keeps us alive until the
        // scheduler is done with this call.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

// ---- drawing ----

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_texture || _particles.empty())
        return;
    // All particles share one picture, so its corner coordinates are looked up once per draw.
    const Vec2 bottomLeft = _region.at(0, 0), bottomRight = _region.at(1, 0);
    const Vec2 topLeft = _region.at(0, 1), topRight = _region.at(1, 1);
    const AffineTransform worldToNode = getWorldToNodeTransform();
    const Vec2 currentOrigin = emitterOrigin();

    // clear keeps the capacity, so after the first frames these buffers rarely allocate.
    _vertices.clear();
    _indices.clear();
    for (const Particle& p : _particles) {
        // Where the particle's emitter origin is in node space now.
        Vec2 origin;
        // FREE takes the birth place from the world back into node space, cancelling whatever the
        // node has done since. RELATIVE cancels only the change of position: born with the node at
        // (100, 0) and drawn with it at (130, 0), the origin is (-30, 0). GROUPED leaves it at
        // zero, so particles travel with the node.
        if (_positionType == PositionType::FREE)
            origin = worldToNode.apply(p.startPos);
        else if (_positionType == PositionType::RELATIVE)
            origin = Vec2(p.startPos.x - currentOrigin.x, p.startPos.y - currentOrigin.y);
        const Vec2 centre(origin.x + p.pos.x, origin.y + p.pos.y);
        const float half = p.size / 2.0f;
        // Spin is clockwise; node space is y up.
        const float r = -radians(p.rotation);
        const float cr = std::cos(r), sr = std::sin(r);
        // Turns a corner offset about the particle's centre, then applies the node's transform, so
        // the node's own rotation and scale come on top of the spin.
        const auto corner = [&](float x, float y) {
            return transform.apply(Vec2(centre.x + x * cr - y * sr, centre.y + x * sr + y * cr));
        };
        // Multiplies by the node's displayed colour or opacity. The clamp keeps the product within
        // a byte even if stepping has drifted slightly out of range; 0.5 at a full tint of 255
        // rounds to 128.
        const auto channel = [](float v, uint8_t tint) {
            return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * tint));
        };
        const Color4B color(channel(p.color.r, _displayedColor.r), channel(p.color.g, _displayedColor.g),
                            channel(p.color.b, _displayedColor.b), channel(p.color.a, _displayedOpacity));
        // Indices count from the start of the shared vertex list, so this must be read before the
        // four corners are added.
        const int base = static_cast<int>(_vertices.size());
        _vertices.push_back({corner(-half, -half), color, bottomLeft});
        _vertices.push_back({corner(half, -half), color, bottomRight});
        _vertices.push_back({corner(-half, half), color, topLeft});
        _vertices.push_back({corner(half, half), color, topRight});
        // Two triangles share the diagonal from bottom right to top left. The second particle has
        // base 4 and gives 4, 5, 6 and 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3})
            _indices.push_back(base + k);
    }
    renderer->drawTriangles(_texture.get(), _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                            static_cast<int>(_indices.size()), _blendMode);
}

} // namespace engine

// The floor for bench_frame_cost: the same 1,000 moving 32 x 32 textured quads, drawn by bare
// SDL calls (one SDL_RenderGeometry call a frame) into a 540 x 960 software frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 540, kHeight = 960, kQuads = 1000, kSize = 32;

SDL_Texture* makeTexture(SDL_Renderer* renderer)
{
    // These pixels follow the same formulas as the texture in frame_cost.cpp. Change both
    // together, or the two benchmarks no longer draw the same picture.
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = x - 15.5f, dy = y - 15.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &pixels[(y * kSize + x) * 4];
            p[0] = static_cast<uint8_t>(120 + x * 4);
            p[1] = static_cast<uint8_t>(80 + y * 5);
            p[2] = 200;
            p[3] = d < 14 ? 255 : d < 16 ? static_cast<uint8_t>((16 - d) * 127) : 0;
        }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
    // The last argument is the length of a row in bytes: 32 pixels of 4 bytes make 128.
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSize * 4);
    // Blending lets the rim's partial alpha mix with the background and leaves the transparent
    // corners unseen.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

struct Mover {
    float x, y, dx, dy;
};

void BM_FloorFrame(benchmark::State& state)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = makeTexture(renderer);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(16, kWidth - 16), y(16, kHeight - 16), d(-40, 40);
    std::vector<Mover> movers(kQuads);
    for (Mover& m : movers)
        m = {x(random), y(random), d(random), d(random)};
    std::vector<SDL_Vertex> vertices(kQuads * 4);
    std::vector<int> indices(kQuads * 6);
    // The indices do not depend on positions, so they are built once, outside the timing; the loop
    // rewrites just the vertices.
    for (int i = 0; i < kQuads; ++i) {
        // Corners 0 to 3 are lower left, lower right, upper left and upper right, so the two
        // triangles share the diagonal from 1 to 2. Quad 1 gets indices 4, 5, 6, 5, 7, 6.
        const int q[6] = {0, 1, 2, 1, 3, 2};
        for (int k = 0; k < 6; ++k)
            indices[i * 6 + k] = i * 4 + q[k];
    }
    const SDL_Color white{255, 255, 255, 255};
    int frame = 0;
    for (auto _ : state) {
        // The same back-and-forth motion, one second each way.
        float phase = std::fmod(frame / 60.0f, 2.0f);
        // Folds the two-second phase into a way out and a way back: frame 30 gives 0.5, frame 60
        // gives 1, frame 90 gives 0.5 again and frame 120 starts over at 0.
        float offset = phase < 1.0f ? phase : 2.0f - phase;
        ++frame;
        for (int i = 0; i < kQuads; ++i) {
            const Mover& m = movers[i];
            // The motion's y grows upwards and SDL's downwards, hence the flip: a height of 100
            // lands on 860.
            float cx = m.x + m.dx * offset, cy = kHeight - (m.y + m.dy * offset);
            float x0 = cx - kSize / 2, x1 = cx + kSize / 2, y0 = cy - kSize / 2, y1 = cy + kSize / 2;
            SDL_Vertex* v = &vertices[i * 4];
            v[0] = {{x0, y1}, white, {0, 1}};
            v[1] = {{x1, y1}, white, {1, 1}};
            v[2] = {{x0, y0}, white, {0, 0}};
            v[3] = {{x1, y0}, white, {1, 0}};
        }
        SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), kQuads * 4, indices.data(), kQuads * 6);
        SDL_RenderPresent(renderer);
    }
    // Order matters: the texture belongs to the renderer, and the renderer draws into the surface,
    // so the surface goes last.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

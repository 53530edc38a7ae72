// Loading a texture and a sound by key through the asset system, cold (fresh system, bundle
// opened and asset decoded) and warm (the handle reused), against loading the same bytes from
// a plain file with SDL_image and SDL_mixer.
#include "assets/AudioClip.h"
#include "assets/BundleArchive.h"
#include "engine/Debug.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace
{
using Framework::ABSystem::AssetBundleSystem;

// The plain-file benchmarks name these two assets by bundle and entry ("background" with
// "BackGround1.png", "audio" with "selecttrue.ogg"). A key changed here must be changed there too,
// or the two sides load different bytes.
constexpr const char* TextureKey = "Assets/AssetBundle/Texture/BackGround1.png";
constexpr const char* SoundKey = "Assets/AssetBundle/Audio/selecttrue.ogg";

// The same bytes as the bundle entry, as a plain file.
std::string PlainCopy(const char* bundle, const char* entry)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("plindor-bench-" + std::string(entry))).string();
    const auto archive =
        Assets::BundleArchive::OpenFile(std::string(PLINDOR_DATA_DIR) + "/AssetBundles/Android/" + bundle);
    const auto bytes = archive->Read(entry);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    return path;
}

std::unique_ptr<AssetBundleSystem> StartedSystem()
{
    auto system = std::make_unique<AssetBundleSystem>(PLINDOR_DATA_DIR);
    system->Initialize();
    system->Tick();
    return system;
}

void TextureByKeyCold(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The clock stands still while the system is built, so an iteration counts only the load
        // by key.
        state.PauseTiming();
        auto system = StartedSystem();
        state.ResumeTiming();
        auto texture = system->LoadRes<Engine::Texture>(TextureKey);
        benchmark::DoNotOptimize(texture);
        state.PauseTiming();
        // The handle is dropped while its system still exists, and both go with the clock stopped,
        // so teardown is not counted.
        texture.reset();
        system.reset();
        state.ResumeTiming();
    }
}

void TextureByKeyWarm(benchmark::State& state)
{
    auto system = StartedSystem();
    // This load before the loop takes the first-use cost, so the iterations measure a key that is
    // already loaded.
    system->Load<Engine::Texture>(TextureKey);
    for (auto _ : state)
    {
        auto texture = system->LoadRes<Engine::Texture>(TextureKey);
        benchmark::DoNotOptimize(texture);
        // Each LoadRes in the loop is paired with one unload, and the time reported covers both.
        // The load made before the loop has no matching unload here.
        system->UnLoadByPath(TextureKey);
    }
}

void TexturePlainFile(benchmark::State& state)
{
    const std::string path = PlainCopy("background", "BackGround1.png");
    for (auto _ : state)
    {
        SDL_Surface* surface = IMG_Load(path.c_str());
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

void SoundByKeyCold(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto system = StartedSystem();
        state.ResumeTiming();
        auto clip = system->LoadRes<Assets::AudioClip>(SoundKey);
        // The chunk is asked for with the clock running, so any decoding left until that call
        // counts as part of the load.
        benchmark::DoNotOptimize(clip->Chunk());
        state.PauseTiming();
        clip.reset();
        system.reset();
        state.ResumeTiming();
    }
}

void SoundByKeyWarm(benchmark::State& state)
{
    auto system = StartedSystem();
    // The chunk is asked for here too, though its result is dropped, so that work done on first
    // request is over before timing starts.
    system->LoadRes<Assets::AudioClip>(SoundKey)->Chunk();
    for (auto _ : state)
    {
        auto clip = system->LoadRes<Assets::AudioClip>(SoundKey);
        benchmark::DoNotOptimize(clip->Chunk());
        system->UnLoadByPath(SoundKey);
    }
}

void SoundPlainFile(benchmark::State& state)
{
    const std::string path = PlainCopy("audio", "selecttrue.ogg");
    for (auto _ : state)
    {
        // SDL_mixer converts the sound to the format of the open device, so this works only after
        // main has called Mix_OpenAudio.
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        benchmark::DoNotOptimize(chunk);
        Mix_FreeChunk(chunk);
    }
}

BENCHMARK(TextureByKeyCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(TextureByKeyWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(TexturePlainFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoundByKeyCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoundByKeyWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(SoundPlainFile)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a driver already set in the environment. The dummy driver needs no
    // sound hardware, and it must be chosen before SDL_Init reads the variable.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine::Debug::SetQuiet(true);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The mixer is closed first because it plays through the SDL audio subsystem that SDL_Quit
    // shuts down.
    Mix_CloseAudio();
    SDL_Quit();
    return 0;
}

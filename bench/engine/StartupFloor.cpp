// The smallest program doing the unavoidable work of the game's start-up to its first frame: the
// same dynamic libraries loaded, the 8 MB word database copied with one bulk copy to a temporary
// file and renamed, both databases opened (the copy read-only, the player's in WAL mode), the
// game's font read from its bundle and opened, a software renderer on a surface, one presented
// frame. Arguments: the read-only data folder and a scratch writable folder.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <pugixml.hpp>
#include <sqlite3.h>
#include <string>
#include <vector>
#include <zip.h>

namespace
{
bool OpenDatabase(const std::string& path, int flags, const char* pragma)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && pragma != nullptr)
    {
        ok = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

std::vector<char> ReadFromBundle(const std::string& bundle, const char* name)
{
    std::vector<char> bytes;
    int error = 0;
    zip_t* archive = zip_open(bundle.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr)
    {
        return bytes;
    }
    zip_stat_t stat;
    zip_file_t* file = nullptr;
    if (zip_stat(archive, name, 0, &stat) == 0 && (file = zip_fopen(archive, name, 0)) != nullptr)
    {
        bytes.resize(stat.size);
        if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        {
            bytes.clear();
        }
        zip_fclose(file);
    }
    zip_close(archive);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const std::filesystem::path writable = argv[2];
    // One call into each library the game links, as the game's code makes.
    pugi::xml_document unused;
    zip_libzip_version();
    Mix_Linked_Version();
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0)
    {
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    std::error_code ec;
    std::filesystem::create_directories(writable / "WordDB", ec);
    const std::filesystem::path copy = writable / "WordDB" / "Word.db";
    const std::filesystem::path temporary = copy.string() + ".part";
    std::filesystem::copy_file(data / "WordDB" / "Word.db", temporary,
                               std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::rename(temporary, copy, ec);
    if (ec || !OpenDatabase(copy.string(), SQLITE_OPEN_READONLY, nullptr) ||
        !OpenDatabase((writable / "WordData.db").string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      "PRAGMA journal_mode=WAL"))
    {
        return 1;
    }

    const std::vector<char> font =
        ReadFromBundle((data / "AssetBundles" / "Android" / "font").string(), "Lato.ttf");
    TTF_Font* opened =
        font.empty() ? nullptr
                     : TTF_OpenFontRW(SDL_RWFromConstMem(font.data(), static_cast<int>(font.size())), 1, 40);
    if (opened == nullptr)
    {
        return 1;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr)
    {
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_CloseFont(opened);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

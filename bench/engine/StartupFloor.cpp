// The smallest program doing the unavoidable work of the game's start-up to its first frame: the
// same dynamic libraries loaded, the 8 MB word database copied with one bulk copy to a temporary
// file and renamed, both databases opened (the copy read-only, the player's in WAL mode), the
// game's font read from its bundle and opened, a software renderer on a surface, one presented
// frame. Arguments: the read-only data folder and a scratch writable folder.
//
// With two more arguments, READS and DRAWS, it is the floor of the start-up to a touchable home
// screen: besides the above it reads every bundle entry the game's start read (READS, the list the
// game writes with PLINDOR_READ_LIST: "<bundle path>\t<entry>" lines), each once, each bundle
// opened once, and makes of each what the game makes of it (a picture decoded and uploaded to the
// renderer, a font opened, a UI description or a JSON text parsed); then it draws the home
// screen's frame once: its visible draw calls (DRAWS, the list the game's renderer writes with
// PLINDOR_DRAW_LIST), each copy from a picture already at its drawn size, as DrawFloor does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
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
bool EndsWith(const std::string& text, const char* end)
{
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads each listed entry once and makes of it what the game makes; the made things are kept
// until the end, as the game keeps them. False when an entry cannot be read.
bool LoadTheGamesData(const std::string& readsPath, SDL_Renderer* renderer,
                      std::vector<SDL_Texture*>& textures, std::vector<TTF_Font*>& fonts,
                      std::vector<std::vector<char>>& fontBytes,
                      std::vector<std::unique_ptr<pugi::xml_document>>& documents)
{
    std::ifstream in(readsPath);
    std::map<std::string, std::set<std::string>> entries;
    std::string line;
    while (std::getline(in, line))
    {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos)
        {
            entries[line.substr(0, tab)].insert(line.substr(tab + 1));
        }
    }
    for (const auto& [bundle, names] : entries)
    {
        int error = 0;
        zip_t* archive = zip_open(bundle.c_str(), ZIP_RDONLY, &error);
        if (archive == nullptr)
        {
            return false;
        }
        for (const std::string& name : names)
        {
            zip_stat_t stat;
            zip_file_t* file = nullptr;
            std::vector<char> bytes;
            if (zip_stat(archive, name.c_str(), 0, &stat) == 0 &&
                (file = zip_fopen(archive, name.c_str(), 0)) != nullptr)
            {
                bytes.resize(stat.size);
                const bool whole =
                    zip_fread(file, bytes.data(), stat.size) == static_cast<zip_int64_t>(stat.size);
                zip_fclose(file);
                if (!whole)
                {
                    zip_close(archive);
                    return false;
                }
            }
            if (EndsWith(name, ".png") || EndsWith(name, ".jpg"))
            {
                SDL_Surface* decoded =
                    IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
                SDL_Surface* rgba = decoded == nullptr
                                        ? nullptr
                                        : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(decoded);
                if (rgba != nullptr)
                {
                    textures.push_back(SDL_CreateTextureFromSurface(renderer, rgba));
                    SDL_FreeSurface(rgba);
                }
            }
            else if (EndsWith(name, ".ttf") || EndsWith(name, ".otf"))
            {
                fontBytes.push_back(std::move(bytes));
                const std::vector<char>& held = fontBytes.back();
                fonts.push_back(
                    TTF_OpenFontRW(SDL_RWFromConstMem(held.data(), static_cast<int>(held.size())), 1, 40));
            }
            else if (EndsWith(name, ".xml"))
            {
                documents.push_back(std::make_unique<pugi::xml_document>());
                documents.back()->load_buffer(bytes.data(), bytes.size());
            }
            else if (EndsWith(name, ".json") || EndsWith(name, ".prefab"))
            {
                const auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
                (void)parsed;
            }
        }
        zip_close(archive);
    }
    return true;
}

// The frame's visible draw calls, each copy from a picture already at its drawn size.
bool DrawFrame(const std::string& drawsPath, SDL_Renderer* renderer)
{
    std::ifstream in(drawsPath);
    const auto list =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!list.is_array())
    {
        return false;
    }
    std::vector<SDL_Texture*> made;
    for (const auto& entry : list)
    {
        const int w = entry.value("width", 0);
        const int h = entry.value("height", 0);
        const SDL_FRect rect{static_cast<float>(entry.value("x", 0)), static_cast<float>(entry.value("y", 0)),
                             static_cast<float>(w), static_cast<float>(h)};
        const int alpha = entry.value("alpha", 255);
        const bool blend = entry.value("blend", true);
        const auto clip = entry.value("clip", std::vector<int>{0, 0, -1, -1});
        const SDL_Rect clipRect{clip.size() == 4 ? clip[0] : 0, clip.size() == 4 ? clip[1] : 0,
                                clip.size() == 4 ? clip[2] : -1, clip.size() == 4 ? clip[3] : -1};
        SDL_RenderSetClipRect(renderer, clipRect.w < 0 ? nullptr : &clipRect);
        if (entry.value("kind", "") != "copy")
        {
            SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 30, 30, 60, static_cast<Uint8>(alpha));
            SDL_RenderFillRectF(renderer, &rect);
            continue;
        }
        if (w <= 0 || h <= 0)
        {
            continue;
        }
        SDL_Surface* face = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(face, nullptr, SDL_MapRGBA(face->format, 200, 120, 60, blend ? 220 : 255));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, face);
        SDL_FreeSurface(face);
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
        const double angle = entry.value("angle", 0.0);
        if (angle != 0)
        {
            SDL_RenderCopyExF(renderer, texture, nullptr, &rect, angle, nullptr, SDL_FLIP_NONE);
        }
        else
        {
            SDL_RenderCopyF(renderer, texture, nullptr, &rect);
        }
        made.push_back(texture);
    }
    SDL_RenderPresent(renderer);
    for (SDL_Texture* texture : made)
    {
        SDL_DestroyTexture(texture);
    }
    return true;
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
    std::vector<SDL_Texture*> textures;
    std::vector<TTF_Font*> fonts;
    std::vector<std::vector<char>> fontBytes;
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (argc >= 5)
    {
        if (!LoadTheGamesData(argv[3], renderer, textures, fonts, fontBytes, documents) ||
            !DrawFrame(argv[4], renderer))
        {
            return 1;
        }
    }
    else
    {
        SDL_RenderPresent(renderer);
    }
    for (SDL_Texture* texture : textures)
    {
        SDL_DestroyTexture(texture);
    }
    for (TTF_Font* face : fonts)
    {
        TTF_CloseFont(face);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_CloseFont(opened);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}

// Binds the configuration lookups, the daily calendar, the three sheets and the word tables.
#pragma once

#include "data/Config/WordRecords.h"
#include "di/Injector.h"
#include "di/Installer.h"
#include "docdb/Collection.h"

namespace Framework::Persist
{
class PersistSystem;
}

namespace Game::Config
{

class ConfigInstaller : public Di::Installer
{
public:
    void Inject(Di::Injector& in);
    void InstallBindings() override;

    // The read-only word database's collections named after their document classes; empty
    // and usable when that database is not open.
    DocDb::Collection<WordTable> CreateWordCollection() const;
    DocDb::Collection<Lexicon> CreateLexiconCollection() const;

private:
    Framework::Persist::PersistSystem* _persistSystem = nullptr;
};

} // namespace Game::Config

// The framework's levelled logger, writing colour-tagged lines through the engine's log.
#pragma once

#include "framework/Utils/LogLevel.h"

#include <string_view>

namespace Framework::Utils
{

// Each operation writes one line, only when its bit is set in Level(): the opening colour tag of
// its level, the message and "</color>". Verbose and Info write ordinary lines, Warning a warning,
// Error an error. The context form passes an engine object along, which the engine's log uses to
// point at it. Main thread only.
class LogUtil
{
public:
    // The process-wide level, 0 until the project installer sets it; nothing else writes it.
    static LogLevel Level();
    static void SetLevel(LogLevel level);

    // Tag "<color=#87CEFF>", bit VERBOSE.
    static void Verbose(std::string_view msg);
    static void Verbose(const void* context, std::string_view msg);
    // Tag "<color=#00ff00>" without a context and "<color=#00FF00>" with one, bit INFO.
    static void Info(std::string_view msg);
    static void Info(const void* context, std::string_view msg);
    // Tag "<color=#DC143C>", bit WARN, the engine's warning channel.
    static void Warning(std::string_view msg);
    static void Warning(const void* context, std::string_view msg);
    // Tag "<color=#FFD700>", bit ERROR, the engine's error channel.
    static void Error(std::string_view msg);
    static void Error(const void* context, std::string_view msg);
};

} // namespace Framework::Utils

#pragma once

#include <QLatin1StringView>

// Where the board is found on the user's session bus, shared by the board
// and the command-line remote.
namespace RemoteNames {

inline constexpr QLatin1StringView service{"org.fareboard.Fareboard"};
inline constexpr QLatin1StringView path{"/Board"};
inline constexpr QLatin1StringView interface { "org.fareboard.Board1" };

// The errors a call can end with besides the bus's own.
namespace Error {
// The panel control the call stands for does not take clicks now.
inline constexpr QLatin1StringView notNow{"org.fareboard.Board1.Error.NotNow"};
// A value outside what the call takes.
inline constexpr QLatin1StringView invalidArgument{"org.fareboard.Board1.Error.InvalidArgument"};
// The route setting's outcomes other than success.
inline constexpr QLatin1StringView fileMissing{"org.fareboard.Board1.Error.FileMissing"};
inline constexpr QLatin1StringView zeroCount{"org.fareboard.Board1.Error.ZeroCount"};
inline constexpr QLatin1StringView sectionBeyondData{
    "org.fareboard.Board1.Error.SectionBeyondData"};
inline constexpr QLatin1StringView routeFailed{"org.fareboard.Board1.Error.RouteFailed"};
} // namespace Error

} // namespace RemoteNames

#pragma once
// Library names recorded in the stream. GameLibraryName is the one name the game's own types
// are recorded under. Every save file carries it and the reader refuses a stream whose name
// differs, so once a save exists the name must stay exactly as it is: changing it would make
// every save on every device unreadable.
#include <string_view>

namespace Engine::Nrbf {

inline constexpr std::string_view GameLibraryName = "Vantor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view MscorlibName = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// HashSet<T> lives here in the Mono runtime the saves were written with.
inline constexpr std::string_view SystemCoreName = "System.Core, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

} // namespace Engine::Nrbf

/*
 * Builds the online window's screens in code and wires them together. The main lobby comes first,
 * because the spawn selection screen refers to it, and the in-room screen comes before the two
 * screens that open it. Each part is created as a child in the scene and then stored in the fields
 * its view reads, so a field left out here stays at its default. Build returns the main pieces in
 * an OnlineWindow, and two listeners go under the services object instead of the window.
 */
#include "online/OnlineWindowBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "online/InRoomInternetChecker.h"
#include "online/InRoomView.h"
#include "online/MainLobbyView.h"
#include "online/MainRoomItemView.h"
#include "online/RoomView.h"
#include "online/SelectSpawnView.h"
#include "online/SocialPanelsBuilder.h"
#include "ui/BuilderParts.h"
#include "ui/LoadingScreen.h"
#include "ui/CustomSettingButton.h"
#include "ui/SelectableGroup.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"
#include "ui/TextureImage.h"

using namespace BuilderParts;

namespace {

// Makes the tile used as a template by the main lobby, the spawn selection and the room list. One
// function serves all three, so a widget added here appears in each of them. The tile is meant for
// copying: the main lobby instantiates it and switches each copy on.
MainRoomItemView& RoomTile(Engine::SceneObject& parent, const std::string& name) {
    auto& tile = ChildWith<MainRoomItemView>(parent, name, false);
    Engine::SceneObject& go = tile.GetSceneObject();
    tile._serverNameLabel = &Label(go, "Name");
    tile._countOfPlayer = &Label(go, "Count");
    tile._serverPing = &Label(go, "Ping");
    tile._countryFlag = &ChildWith<Engine::Image>(go, "Flag");
    tile._avatarObj = &Child(go, "Avatar", false);
    // The picture sits inside the avatar object, so switching _avatarObj off, as UpdateInfo does,
    // hides the picture with it.
    tile._avatarRawImage = &ChildWith<TextureImage>(*tile._avatarObj, "Picture");
    tile._loaderImage = &ChildWith<Engine::Image>(go, "Loader", false);
    tile._selectedImage = &ChildWith<Engine::Image>(go, "Selected", false);
    // The button goes on the tile's own object and not on a child, so it belongs to the tile as a
    // whole.
    tile._button = &go.AddComponent<Engine::Button>();
    return tile;
}

} // namespace

OnlineWindow OnlineWindowBuilder::Build(ServerWindowView& window, Engine::SceneObject& services, LobbySystem* lobby,
                                        LoadingScreen* loading, const ServerRoomData* rooms) {
    OnlineWindow built;
    built.Window = &window;
    // MainLobbyView has no lobby pointer of its own; it asks the window for this one. With a null
    // lobby its list and join events are not bound.
    window._lobbySystem = lobby;
    Engine::SceneObject& root = window.GetSceneObject();

    // Main lobby screen.
    auto& lobbyView = ChildWith<MainLobbyView>(root, "MainLobby");
    // Set directly, so the view need not search its parents for the window, which OnCreate does
    // only when this is empty.
    lobbyView._serverWindowView = &window;
    // Rooms are matched to the prepared rooms by position. With null, or with fewer entries than
    // rooms, the remaining tiles get no flag or region.
    lobbyView._serverRoomData = rooms;
    lobbyView._loadingScreen = loading;
    Engine::SceneObject& lobbyGo = lobbyView.GetSceneObject();
    // The copied tiles are placed under this transform, while the template stays outside it,
    // directly under the lobby object.
    lobbyView._content = &Child(lobbyGo, "Tiles").GetTransform();
    SocialPanelsBuilder::Build(lobbyGo);
    lobbyView._tileTemplate = &RoomTile(lobbyGo, "TileTemplate");
    lobbyView._withFriendsToogle = &ChildWith<Engine::Toggle>(lobbyGo, "WithFriends");
    lobbyView._withFriendsToogle->SetIsOnWithoutNotify(false); // the public world first
    lobbyView._nextButton = &LabelledButton(lobbyGo, "Next");
    window._mainLobbyView = &lobbyView;
    built.Lobby = &lobbyView;

    // In-room screen (over the spawn selection screen).
    auto& spawn = ChildWith<SelectSpawnView>(root, "SelectSpawn", false);
    Engine::SceneObject& spawnGo = spawn.GetSceneObject();
    // The in-room screen is a child of the spawn selection object, so that object must be active
    // for it to be seen.
    auto& inRoom = ChildWith<InRoomView>(spawnGo, "InRoom", false);
    Engine::SceneObject& inRoomGo = inRoom.GetSceneObject();
    inRoom._serverNameLobby = &Label(inRoomGo, "Title");
    inRoom._countPlayers = &Label(inRoomGo, "Count");
    inRoom._content = &Child(inRoomGo, "Players").GetTransform();
    // One row serves as the pattern for the player list. It is created beside "Players", not in
    // it, so the list's content holds no template.
    auto& row = ChildWith<RoomPlayerItemView>(inRoomGo, "RowTemplate", false);
    row._playerName = &Label(row.GetSceneObject(), "Name");
    row._playerAvatar = &ChildWith<TextureImage>(row.GetSceneObject(), "Avatar", false);
    inRoom._rowTemplate = &row;
    inRoom._playButton = &LabelledButton(inRoomGo, "Play");
    inRoom._playObj = &Child(inRoomGo, "PlayDecoration");
    inRoom._leaveButton = &LabelledButton(inRoomGo, "Leave");
    built.InRoom = &inRoom;

    // Spawn and room selection screen.
    spawn._serverWindowView = &window;
    // Gives the spawn selection access to the lobby page, which holds the room and region data
    // chosen there.
    spawn._mainLobbyView = &lobbyView;
    spawn._inRoomView = &inRoom;
    // Map tiles and room tiles have separate templates, because a map tile is a SpawnRoomItemView
    // with just a name, a highlight and a button, plus the scene it stands for.
    auto& mapTile = ChildWith<SpawnRoomItemView>(spawnGo, "MapTileTemplate", false);
    mapTile._serverNameLabel = &Label(mapTile.GetSceneObject(), "Name");
    mapTile._selectedImage = &ChildWith<Engine::Image>(mapTile.GetSceneObject(), "Selected", false);
    mapTile._button = &mapTile.GetSceneObject().AddComponent<Engine::Button>();
    mapTile._openWorldSceneName = OpenWorldScene;
    spawn._mapTileTemplate = &mapTile;
    spawn._roomTileTemplate = &RoomTile(spawnGo, "RoomTileTemplate");
    spawn._showFriendRoomsToogle = &ChildWith<Engine::Toggle>(spawnGo, "FriendRooms");
    spawn._showFriendRoomsToogle->SetIsOnWithoutNotify(false); // the map tiles first
    spawn._content = &Child(spawnGo, "Tiles").GetTransform();
    auto& modes = ChildWith<SelectableGroup>(spawnGo, "GameModes");
    // The values follow the order of the names: Circuit is 0, Elimination 1, Duel 2 and Drift 3.
    // Inserting a name or changing the order shifts the numbers, so code that reads _value must be
    // changed with it.
    int value = 0;
    for (const char* name : {"Circuit", "Elimination", "Duel", "Drift"}) {
        auto& choice = ChildWith<CustomSettingButton>(modes.GetSceneObject(), name);
        choice._button = &choice.GetSceneObject().AddComponent<Engine::Button>();
        choice._text = &Label(choice.GetSceneObject(), "Label", name);
        // The increment comes after the assignment, so the first choice gets 0.
        choice._value = value++;
        modes._customSettingButtons.emplace_back(&choice);
    }
    spawn._chooseGameModeGroup = &modes;
    spawn._playButton = &LabelledButton(spawnGo, "Play");
    spawn._playButton->GetSceneObject().SetActive(false);
    spawn._backButton = &LabelledButton(spawnGo, "Back");
    window._selectSpawnView = &spawn;
    built.Spawn = &spawn;

    // Room-list page with its form: a second way into rooms, shown by the scene when it wants it.
    auto& roomsView = ChildWith<RoomView>(root, "RoomList", false);
    Engine::SceneObject& roomsGo = roomsView.GetSceneObject();
    roomsView._serverWindowView = &window;
    // The room list shares the in-room view made above; the window has just this one.
    roomsView._inRoomView = &inRoom;
    roomsView._content = &Child(roomsGo, "Tiles").GetTransform();
    roomsView._tileTemplate = &RoomTile(roomsGo, "TileTemplate");
    roomsView._createRoomButton = &LabelledButton(roomsGo, "Create");
    roomsView._chooseModeButton = &LabelledButton(roomsGo, "ChooseMode");
    roomsView._onlineButton = &LabelledButton(roomsGo, "Online");
    auto& form = ChildWith<CreateRoomView>(roomsGo, "CreateRoom", false);
    form._nameOfServerField = &ChildWith<Engine::InputField>(form.GetSceneObject(), "Name");
    auto& slots = ChildWith<Engine::Dropdown>(form.GetSceneObject(), "Slots");
    // The options are texts, and their positions differ from the numbers they show: position 0 is
    // "2" and position 3 is "5". Code that reads the choice must not take the position for the
    // slot count.
    slots.AddOptions(std::vector<std::string>{"2", "3", "4", "5"});
    form._countOfSlotDropdown = &slots;
    form._createLobbyButton = &LabelledButton(form.GetSceneObject(), "Create");
    form._backButton = &LabelledButton(form.GetSceneObject(), "Back");
    roomsView._createRoomView = &form;
    built.Rooms = &roomsView;

    // Listeners that must hear the service while the window is closed.
    auto& startup = ChildWith<ServerStartup>(services, "ServerStartup");
    // The same loading screen is given to the main lobby, the start-up and the checker, so they
    // show and hide one shared object.
    startup._loadingScreen = loading;
    built.Startup = &startup;
    auto& watchdog = ChildWith<InRoomInternetChecker>(services, "InRoomInternetChecker");
    watchdog._loadingScreen = loading;
    built.Watchdog = &watchdog;
    return built;
}

# The modules and the direction of their dependencies: engine/ knows nothing of the game,
# platform/ builds on engine/, and the game folders build on both.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Recast and Detour (Debian's librecast-dev) ship neither a pkg-config file nor a CMake package.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(vantor_recast INTERFACE)
target_include_directories(vantor_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(vantor_recast INTERFACE ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

# --- engine -----------------------------------------------------------------------------
vantor_module(engine_log     DIR engine/log)
vantor_module(engine_math    DIR engine/math     DEPS vantor_engine_log)
vantor_module(engine_tasks   DIR engine/tasks    DEPS vantor_engine_log LIBS Threads::Threads)
vantor_module(engine_format  DIR engine/format   DEPS vantor_engine_log
                                                 LIBS nlohmann_json::nlohmann_json PNG::PNG JPEG::JPEG OpenSSL::Crypto)
vantor_module(engine_io      DIR engine/io       DEPS vantor_engine_log vantor_engine_format)
vantor_module(engine_nrbf    DIR engine/nrbf     DEPS vantor_engine_log)
vantor_module(engine_core    DIR engine/core     DEPS vantor_engine_log vantor_engine_math vantor_engine_tasks)
vantor_module(engine_ui      DIR engine/ui       DEPS vantor_engine_core)
vantor_module(engine_input   DIR engine/input    DEPS vantor_engine_core)
vantor_module(engine_render  DIR engine/render   DEPS vantor_engine_core vantor_engine_format vantor_engine_ui)
vantor_module(engine_loc     DIR engine/loc      DEPS vantor_engine_tasks vantor_engine_format)
vantor_module(engine_content DIR engine/content  DEPS vantor_engine_core vantor_engine_io)
vantor_module(engine_physics DIR engine/physics  DEPS vantor_engine_core LIBS PkgConfig::BULLET)
vantor_module(engine_nav     DIR engine/nav      DEPS vantor_engine_physics vantor_engine_render)
# Private: no header of ours includes Recast's, and nothing above the module sees them.
target_link_libraries(vantor_engine_nav PRIVATE vantor_recast)

add_library(vantor_engine INTERFACE)
target_link_libraries(vantor_engine INTERFACE
  vantor_engine_log vantor_engine_math vantor_engine_tasks vantor_engine_format vantor_engine_io
  vantor_engine_nrbf vantor_engine_core vantor_engine_ui vantor_engine_input vantor_engine_render vantor_engine_loc vantor_engine_content
  vantor_engine_physics vantor_engine_nav)

# Shared test fixtures (a scene world with a virtual clock, the captured log, temp folders, a physics
# floor). They link only finished engine modules, so one module's tests never wait for another's build.
if(VANTOR_TESTS)
  file(GLOB _support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  if(_support)
    add_library(vantor_testsupport STATIC ${_support})
    target_link_libraries(vantor_testsupport PUBLIC vantor_engine_core vantor_engine_io vantor_engine_physics
                                                    GTest::gtest)
  else()
    add_library(vantor_testsupport INTERFACE)
    target_link_libraries(vantor_testsupport INTERFACE vantor_engine_core vantor_engine_io GTest::gtest)
  endif()
endif()

# --- platform stand-ins ----------------------------------------------------------------
find_package(CURL REQUIRED)
vantor_module(platform_storage DIR platform/storage DEPS vantor_engine LIBS CURL::libcurl OpenSSL::Crypto)
# The backend signs upload addresses for the store.
vantor_module(platform_backend DIR platform/backend DEPS vantor_engine vantor_platform_storage LIBS OpenSSL::Crypto)
vantor_module(platform_multiplayer DIR platform/multiplayer DEPS vantor_engine)
# The multiplayer service and the database over a Redis server (Debian's libhiredis-dev).
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
vantor_module(platform_redis DIR platform/redis  DEPS vantor_platform_backend vantor_platform_multiplayer
                                                 LIBS PkgConfig::HIREDIS Threads::Threads)
vantor_module(platform       DIR platform        DEPS vantor_engine vantor_platform_backend
                                                 vantor_platform_multiplayer vantor_platform_storage vantor_platform_redis)

# The vehicle-physics kit that drives the player's cars: a platform stand-in on our physics.
vantor_module(platform_vehiclekit DIR platform/vehiclekit DEPS vantor_engine vantor_platform_multiplayer)

# --- the game ----------------------------------------------------------------------------
# One direction, checked by scripts/check-modules.py: core/ below every subsystem; ui/ on core/;
# the top of race/ (the race rules) is the base its sub-folders build on, and race/installers/,
# which assembles the race scenes, sits above them; garage/ builds on ui/, paint/, meta/ and online/;
# the composition root (core/installers/) is above every subsystem and app/ above it. Each DEPS
# list names the modules whose headers the folder includes (what they bring along is not repeated).
vantor_module(core_utils     DIR core/utils      DEPS vantor_engine)
vantor_module(core_data      DIR core/data       DEPS vantor_core_utils vantor_platform_multiplayer)
vantor_module(core_save      DIR core/save       DEPS vantor_core_data)
vantor_module(core_catalog   DIR core/catalog    DEPS vantor_core_data)
# The session's tests run it with the real paint store.
vantor_module(core           DIR core            DEPS vantor_core_save vantor_core_catalog vantor_platform vantor_platform_vehiclekit
                                                 TEST_DEPS vantor_paint)
vantor_module(paint          DIR paint           DEPS vantor_core)
vantor_module(online         DIR online          DEPS vantor_ui vantor_core
                                                 TEST_DEPS vantor_ui_shell)
# The skin share: bake results stored as skins, fetched and worn in rooms.
vantor_module(online_skins   DIR online/skins    DEPS vantor_paint vantor_core)
vantor_module(meta_monetization DIR meta/monetization DEPS vantor_core_catalog vantor_platform)
vantor_module(meta           DIR meta            DEPS vantor_meta_monetization vantor_core)
vantor_module(meta_tasks     DIR meta/tasks      DEPS vantor_meta vantor_core)
vantor_module(meta_shop      DIR meta/shop       DEPS vantor_meta_monetization vantor_core_catalog)
vantor_module(character_record DIR character/record DEPS vantor_engine)
vantor_module(character      DIR character       DEPS vantor_core vantor_character_record)
vantor_module(character_model DIR character/model DEPS vantor_character_record vantor_core
                                               TEST_DEPS vantor_character_screens)
vantor_module(ui             DIR ui              DEPS vantor_core vantor_ui_stats vantor_meta_tasks vantor_meta_shop)
vantor_module(ui_stats       DIR ui/stats        DEPS vantor_engine)
vantor_module(ui_scene       DIR ui/scene        DEPS vantor_engine)

vantor_module(race_track     DIR race/track      DEPS vantor_engine)
vantor_module(race_vehicle   DIR race/vehicle    DEPS vantor_race_track vantor_race)
vantor_module(race_career    DIR race/career     DEPS vantor_core)
vantor_module(race           DIR race            DEPS vantor_race_track vantor_race_career vantor_core vantor_platform_multiplayer vantor_platform_vehiclekit)
vantor_module(race_scene     DIR race/scene      DEPS vantor_race vantor_race_vehicle)
# Its tests also check the difficulty a computer driver starts with.
vantor_module(race_scoring   DIR race/scoring    DEPS vantor_race vantor_race_scene vantor_race_vehicle
                                                 TEST_DEPS vantor_race_ai)
vantor_module(race_ai        DIR race/ai         DEPS vantor_race vantor_race_scene vantor_race_track vantor_race_vehicle vantor_platform_vehiclekit)
vantor_module(race_hud       DIR race/hud        DEPS vantor_race vantor_race_scene vantor_race_vehicle vantor_race_scoring vantor_platform_vehiclekit vantor_ui vantor_core)
vantor_module(race_windows   DIR race/windows    DEPS vantor_race vantor_race_hud vantor_race_career vantor_ui vantor_ui_stats vantor_core)

vantor_module(garage_cameras DIR garage/cameras  DEPS vantor_engine)
vantor_module(garage         DIR garage          DEPS vantor_core vantor_ui vantor_paint vantor_meta vantor_online vantor_platform_vehiclekit)
# The studio's screens build on the garage car and stand; the garage scene builds them. The bake
# hands its results to the skin share.
vantor_module(paint_screens  DIR paint/screens   DEPS vantor_garage vantor_garage_cameras vantor_online_skins vantor_ui vantor_meta_tasks vantor_core)
vantor_module(garage_screens DIR garage/screens  DEPS vantor_garage vantor_garage_cameras vantor_paint_screens vantor_ui vantor_meta vantor_meta_tasks vantor_core
              TEST_DEPS vantor_ui_shell)
# The driver character: its system and editor build on the model; its screens hang on the garage's stack.
vantor_module(character_system DIR character/system DEPS vantor_character_model vantor_garage)
vantor_module(character_editor DIR character/editor DEPS vantor_character_system vantor_character_model
                                                 TEST_DEPS vantor_character_screens)
vantor_module(character_screens DIR character/screens DEPS vantor_character_editor vantor_character_system vantor_character_model
                                                    vantor_garage_screens vantor_garage vantor_ui vantor_meta vantor_meta_tasks vantor_core
                                                    TEST_DEPS vantor_ui_shell vantor_character)

vantor_module(race_installers DIR race/installers DEPS vantor_race vantor_race_ai vantor_race_scene vantor_race_hud vantor_race_scoring vantor_race_windows vantor_garage vantor_ui vantor_core vantor_meta_tasks)
# The networked player cars of a room's race: the online side on the race scene.
vantor_module(online_race    DIR online/race     DEPS vantor_online vantor_online_skins vantor_race vantor_race_installers vantor_garage vantor_core vantor_platform_vehiclekit)
vantor_module(meta_tasks_ui  DIR meta/tasks/ui   DEPS vantor_meta_tasks vantor_ui vantor_race_career vantor_core
              TEST_DEPS vantor_ui_shell)
vantor_module(meta_shop_ui   DIR meta/shop/ui    DEPS vantor_meta_shop vantor_meta_tasks vantor_ui
              TEST_DEPS vantor_ui_shell)
vantor_module(ui_shell       DIR ui/shell        DEPS vantor_ui vantor_race_windows vantor_garage_screens vantor_meta_tasks_ui vantor_meta_shop_ui vantor_online vantor_core)

# The composition root binds the services of every subsystem.
vantor_module(core_installers DIR core/installers DEPS vantor_core vantor_ui vantor_ui_stats vantor_race vantor_race_installers vantor_garage vantor_paint
                                                   vantor_online vantor_meta vantor_meta_tasks vantor_character)

# The arcade framework: its own scenes and menus, on the engine alone.
vantor_module(arcade_menus_core DIR arcade/menus/core DEPS vantor_engine_core vantor_engine_io vantor_engine_ui vantor_engine_math vantor_engine_content vantor_engine_render
                                                      LIBS nlohmann_json::nlohmann_json TEST_DEPS vantor_engine_render)
vantor_module(arcade_menus_pages DIR arcade/menus/pages DEPS vantor_arcade_menus_core vantor_engine_render vantor_engine_input)
vantor_module(arcade_race_flow  DIR arcade/race/flow  DEPS vantor_arcade_menus_core vantor_arcade_menus_pages vantor_arcade_race_hud vantor_arcade_race_track
                                                     vantor_arcade_vehicles_input vantor_arcade_vehicles_audio vantor_arcade_vehicles_effects TEST_DEPS vantor_engine_render)
# The framework's own cars: physics, inputs and spawning, effects.
vantor_module(arcade_vehicles_car     DIR arcade/vehicles/car     DEPS vantor_arcade_menus_core vantor_engine_physics)
vantor_module(arcade_vehicles_input   DIR arcade/vehicles/input   DEPS vantor_arcade_vehicles_car vantor_engine_input vantor_engine_ui)
vantor_module(arcade_vehicles_effects DIR arcade/vehicles/effects DEPS vantor_arcade_vehicles_car vantor_arcade_vehicles_audio vantor_engine_ui)
vantor_module(arcade_vehicles_audio   DIR arcade/vehicles/audio   DEPS vantor_arcade_vehicles_input vantor_arcade_vehicles_camera vantor_engine_render vantor_engine_format)
vantor_module(arcade_vehicles_camera  DIR arcade/vehicles/camera  DEPS vantor_arcade_vehicles_car vantor_arcade_vehicles_input vantor_engine_render vantor_engine_io
                                                                       vantor_engine_input)
# The vehicles side's answers to the kernel.
vantor_module(arcade_vehicles         DIR arcade/vehicles         DEPS vantor_arcade_vehicles_input vantor_arcade_vehicles_effects
                                                                       vantor_arcade_vehicles_audio vantor_arcade_vehicles_camera)
# The selection pages' slide shows, and the garage's data side (customisation sections, gauges, texture utility).
vantor_module(arcade_menus_select DIR arcade/menus/select DEPS vantor_arcade_menus_core vantor_engine_ui vantor_arcade_menus_pages vantor_arcade_race_hud
                                                          TEST_DEPS vantor_arcade_race_flow)
vantor_module(arcade_menus_garage DIR arcade/menus/garage DEPS vantor_arcade_menus_core vantor_arcade_menus_pages vantor_arcade_menus_select vantor_arcade_race_flow vantor_engine_ui vantor_engine_render vantor_engine_input vantor_engine_format
                                                      vantor_engine_physics)
# Tracks: the path and its followers, laps and positions, the road tools' run-time side.
vantor_module(arcade_race_track DIR arcade/race/track DEPS vantor_arcade_menus_core vantor_arcade_vehicles_car vantor_engine_physics)
vantor_module(arcade_race_hud   DIR arcade/race/hud   DEPS vantor_arcade_race_track vantor_arcade_menus_core vantor_arcade_vehicles_car vantor_engine_physics vantor_engine_ui
                                                      vantor_engine_render vantor_arcade_vehicles_input)
vantor_module(arcade_race_world DIR arcade/race/world DEPS vantor_engine_core vantor_engine_render vantor_arcade_vehicles_car)
# The computer drivers, on the track side and the car.
vantor_module(arcade_race_ai    DIR arcade/race/ai    DEPS vantor_arcade_race_track vantor_arcade_race_hud vantor_arcade_vehicles_car vantor_arcade_vehicles_input
                                                      vantor_engine_physics)
# The result pages, rewards and time-trial leaderboards of the race scenes.
vantor_module(arcade_menus_results DIR arcade/menus/results DEPS vantor_arcade_menus_core vantor_arcade_menus_pages vantor_arcade_race_hud
                                                            vantor_arcade_vehicles_car vantor_engine_input vantor_engine_ui vantor_engine_render)
if(VANTOR_DEV_AIDS)
  target_compile_definitions(vantor_arcade_menus_results PUBLIC VANTOR_DEV_AIDS=1)
endif()
# The scene description reader, above every arcade folder.
vantor_module(arcade            DIR arcade            DEPS vantor_arcade_race_flow vantor_arcade_vehicles vantor_arcade_vehicles_input vantor_arcade_vehicles_effects
                                                      vantor_arcade_menus_select vantor_arcade_menus_garage vantor_arcade_race_hud vantor_arcade_race_world
                                                      vantor_arcade_race_ai vantor_arcade_menus_results)

add_library(vantor_game INTERFACE)
target_link_libraries(vantor_game INTERFACE vantor_core_installers)

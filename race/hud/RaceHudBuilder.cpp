/*
 * Builds the object trees of the race HUD in code and wires each panel component to the labels,
 * buttons and images made for it. Small helpers create one widget under a given parent and hand
 * back its component, and the builders store those pointers in the panel's fields.
 * BuildRacePanelManager joins the race, standings, progress bar and replay builders into one tree;
 * the vehicle HUD and the touch controls are built by calls of their own. Rows and progress icons
 * are not put in that tree but in the world's template scene, and the lists and the bar keep
 * references to them. Where a component needs its references at creation, its root is made
 * inactive first and activated last, so that order has to survive changes. A current world must
 * exist before a builder is called.
 */
#include "race/hud/RaceHudBuilder.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "race/hud/ChampionshipResultsPanel.h"
#include "race/hud/DriftPanel.h"
#include "race/hud/RaceEntryElement.h"
#include "race/hud/RacePanel.h"
#include "race/hud/RacePanelManager.h"
#include "race/RaceCompetitor.h"
#include "race/hud/RaceProgressBar.h"
#include "race/hud/RaceStandingsPanel.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/ReplayPanel.h"
#include "race/hud/StatePanels.h"
#include "race/hud/VehicleHUD.h"
#include "engine/core/ExecutionOrder.h"
#include "race/scene/MobileControlsManager.h"
#include "race/scene/MobileSteeringWheel.h"
#include "race/scene/MobileTouchAxis.h"
#include "race/scene/MobileTouchButton.h"

using Engine::SceneObject;
using Engine::Text;
using Engine::Transform;

namespace {
// Makes an object with a RectTransform under the parent. The helpers below go through it, so a
// widget added to a panel becomes part of that panel's tree and is hidden along with it.
SceneObject& Child(Transform& parent, const std::string& name) {
    SceneObject& go = Engine::World::Current()->CreateSceneObject(name);
    go.GetTransform().SetParent(&parent, false);
    go.AddComponent<Engine::RectTransform>();
    return go;
}
// Like Child, but the parent may be null; the object then stays at the top level of the current
// world. The panel builders use it for their outermost object.
SceneObject& Root(Transform* parent, const std::string& name) {
    SceneObject& go = Engine::World::Current()->CreateSceneObject(name);
    if (parent) go.GetTransform().SetParent(parent, false);
    go.AddComponent<Engine::RectTransform>();
    return go;
}
// Returns the text component rather than its object, since the panels' fields refer to the
// component.
Text* Label(Transform& parent, const std::string& name) { return &Child(parent, name).AddComponent<Text>(); }
// The button and its picture share one object. No label is added, so a caption would need a child
// of its own.
Engine::Button* MakeButton(Transform& parent, const std::string& name) {
    SceneObject& go = Child(parent, name);
    go.AddComponent<Engine::Image>();
    return &go.AddComponent<Engine::Button>();
}
// The text is a child of the panel's object, so switching that object off hides picture and text
// together. The struct is returned by value and only refers to the objects; the objects themselves
// live in the world.
MessagePanel MakeMessagePanel(Transform& parent, const std::string& name) {
    SceneObject& go = Child(parent, name);
    MessagePanel panel;
    panel.panel = &go;
    panel.panelImage = &go.AddComponent<Engine::Image>();
    panel.text = Label(go.GetTransform(), "Text");
    return panel;
}
// Shared by the vehicle HUD's bars, so that none of them is left at the image's default type.
Engine::Image* FilledImage(Transform& parent, const std::string& name) {
    Engine::Image& image = Child(parent, name).AddComponent<Engine::Image>();
    image.SetType(Engine::Image::Type::Filled);
    return &image;
}
} // namespace

// Works in three steps: the widgets are created and stored in the panel's fields, the message
// wordings are set, and the root is activated. A new widget belongs before the activation, or the
// panel's creation would run without it.
RacePanel& RaceHudBuilder::BuildRacePanel(Transform* parent) {
    SceneObject& root = Root(parent, "RacePanel");
    // Made inactive-first, so every child exists before the panel's creation runs.
    root.SetActive(false);
    RacePanel& panel = root.AddComponent<RacePanel>();
    Transform& t = root.GetTransform();
    panel.positionText = Label(t, "Position");
    panel.lapText = Label(t, "Lap");
    panel.lapTimeText = Label(t, "LapTime");
    panel.lastLapTimeText = Label(t, "LastLapTime");
    panel.bestLapTimeText = Label(t, "BestLapTime");
    panel.totalTimeText = Label(t, "TotalTime");
    panel.totalTimeToMilliSecondText = Label(t, "TotalTimeMs");
    panel.personalBestTimeText = Label(t, "PersonalBest");
    panel.totalDistanceText = Label(t, "TotalDistance");
    panel.raceProgressText = Label(t, "RaceProgress");
    // The five message panels have the same shape, an image with a text below it, and differ in
    // the object's name and the field they fill.
    panel.raceMessagePanel = MakeMessagePanel(t, "RaceMessage");
    panel.sectorTimePanel = MakeMessagePanel(t, "SectorTime");
    panel.vehicleAheadPanel = MakeMessagePanel(t, "VehicleAhead");
    panel.vehicleBehindPanel = MakeMessagePanel(t, "VehicleBehind");
    panel.timeLimitPanel = MakeMessagePanel(t, "TimeLimit");
    // The finish text is on the finish panel's own object: at the finish every object below the
    // race panel is hidden and only that one is shown again.
    SceneObject& finish = Child(t, "RaceFinish");
    // Panel and text refer to the same object here, unlike the panels from MakeMessagePanel. With
    // the text on a child, showing the panel's object again at the finish would leave that child
    // hidden.
    panel.raceFinishPanel.panel = &finish;
    panel.raceFinishPanel.text = &finish.AddComponent<Text>();

    // Stars and target labels hang under one object, so the whole target display can be switched
    // with targetScorePanel.panel.
    SceneObject& targets = Child(t, "TargetScore");
    panel.targetScorePanel.panel = &targets;
    panel.targetScorePanel.goldStar = &Child(targets.GetTransform(), "GoldStar").AddComponent<Engine::Image>();
    panel.targetScorePanel.silverStar = &Child(targets.GetTransform(), "SilverStar").AddComponent<Engine::Image>();
    panel.targetScorePanel.bronzeStar = &Child(targets.GetTransform(), "BronzeStar").AddComponent<Engine::Image>();
    panel.targetScorePanel.gold = Label(targets.GetTransform(), "Gold");
    panel.targetScorePanel.silver = Label(targets.GetTransform(), "Silver");
    panel.targetScorePanel.bronze = Label(targets.GetTransform(), "Bronze");

    // The drift display is a component of its own below the race panel. The race panel's fields
    // get no pointer to it here, so code that needs it has to find it in the tree.
    SceneObject& drift = Child(t, "DriftPanel");
    DriftPanel& driftPanel = drift.AddComponent<DriftPanel>();
    driftPanel.totalPointsText = Label(drift.GetTransform(), "TotalPoints");
    driftPanel.currentPointsText = Label(drift.GetTransform(), "CurrentPoints");
    driftPanel.multiplierText = Label(drift.GetTransform(), "Multiplier");

    panel.rearViewCamera = &Child(t, "RearView");
    // The field holds the object, not the image added to it on the next line, so the warning is
    // switched as a whole object.
    panel.wrongwayImage = &Child(t, "WrongWay");
    panel.wrongwayImage->AddComponent<Engine::Image>();
    panel.autoPilotText = Label(t, "AutoPilot");
    // The player's wordings stand alone; a competitor's follow its name.
    panel.playerMessages.finishedMessage = "You finished";
    panel.playerMessages.lapKnockoutMessage = "You were knocked out";
    panel.playerMessages.checkpointMessage = "Out of time";
    panel.playerMessages.eliminationMessage = "You were eliminated";
    panel.playerMessages.defaultMessage = "Disqualified";
    // The leading space is part of the wording, because the text is joined straight to the
    // competitor's name: "Ann" and " finished" give "Ann finished", while without the space it
    // would read "Annfinished".
    panel.opponentMessages.finishedMessage = " finished";
    panel.opponentMessages.lapKnockoutMessage = " was knocked out";
    panel.opponentMessages.checkpointMessage = " ran out of time";
    panel.opponentMessages.eliminationMessage = " was eliminated";
    panel.opponentMessages.defaultMessage = " was disqualified";
    // From here on the panel may run, as its fields are filled. Under BuildRacePanelManager the
    // parent is still inactive at this point, and the race panel is switched off again before that
    // parent is switched on.
    root.SetActive(true);
    return panel;
}

// Makes the full row, with an object for every kind in UIRaceEntryElement: the row itself is the
// Panel, the loop adds the texts, and Country follows as an image. A new kind of label needs an
// entry in the table here to appear in the results. Each call makes another template.
SceneObject& RaceHudBuilder::BuildEntryRowTemplate() {
    Engine::World& world = *Engine::World::Current();
    // Created in the template scene, so the pattern row is kept apart from the rows shown on
    // screen.
    SceneObject& row = world.CreateSceneObject("EntryRow", &world.TemplateScene());
    row.AddComponent<Engine::RectTransform>();
    row.AddComponent<Engine::Image>();
    row.AddComponent<RaceEntryElement>(UIRaceEntryElement::Panel);
    // The lists match on the marker, not on the object's name: the object "Points" is found
    // because it carries ChampionshipPoints. Renaming an object is therefore harmless to the
    // lookup, while a wrong marker puts a value in the wrong label.
    const std::pair<const char*, UIRaceEntryElement> labels[] = {
        {"Position", UIRaceEntryElement::Position},       {"Name", UIRaceEntryElement::Name},
        {"Vehicle", UIRaceEntryElement::Vehicle},         {"BestLap", UIRaceEntryElement::BestLap},
        {"TotalTime", UIRaceEntryElement::TotalTime},     {"TotalSpeed", UIRaceEntryElement::TotalSpeed},
        {"TotalDistance", UIRaceEntryElement::TotalDistance}, {"GapFromFirst", UIRaceEntryElement::GapFromFirst},
        {"RealtimeGap", UIRaceEntryElement::RealtimeGap}, {"LapCount", UIRaceEntryElement::LapCount},
        {"Points", UIRaceEntryElement::ChampionshipPoints},
    };
    for (const auto& [name, kind] : labels) {
        SceneObject& go = Child(row.GetTransform(), name);
        go.AddComponent<Text>();
        go.AddComponent<RaceEntryElement>(kind);
    }
    // Stands outside the loop because the country is shown by an Image, and the loop gives its
    // objects a Text.
    SceneObject& country = Child(row.GetTransform(), "Country");
    country.AddComponent<Engine::Image>();
    country.AddComponent<RaceEntryElement>(UIRaceEntryElement::Country);
    return row;
}

// A reduced form of BuildEntryRowTemplate. The kinds left out have no object in the row, so their
// fields in EntryElements stay empty, which that struct allows.
SceneObject& RaceHudBuilder::BuildStandingsRowTemplate() {
    // Refreshed at every change of order during the race: only what the standings show, so a refresh
    // writes four labels a row and formats no times.
    Engine::World& world = *Engine::World::Current();
    SceneObject& row = world.CreateSceneObject("StandingsRow", &world.TemplateScene());
    row.AddComponent<Engine::RectTransform>();
    row.AddComponent<Engine::Image>();
    row.AddComponent<RaceEntryElement>(UIRaceEntryElement::Panel);
    // Each pair is deduced as a const char* and a marker, so the names may differ in length and
    // the braces still form one list of a single type.
    for (const auto& [name, kind] : {std::pair{"Position", UIRaceEntryElement::Position}, std::pair{"Name", UIRaceEntryElement::Name},
                                     std::pair{"RealtimeGap", UIRaceEntryElement::RealtimeGap}}) {
        SceneObject& go = Child(row.GetTransform(), name);
        go.AddComponent<Text>();
        go.AddComponent<RaceEntryElement>(kind);
    }
    return row;
}

// Gives a list the two things it needs to make rows: a parent for them and a template. A null
// template means the full row, built anew for that call, so the results and the championship table
// each get their own. Call it once per list, as a second call would add another "Content" object
// and point the list at that one.
void RaceHudBuilder::WireEntryList(RaceEntryBase& list, SceneObject* rowTemplate) {
    list._content = &Child(list.GetTransform(), "Content").GetTransform();
    list._entryPrefab = rowTemplate ? rowTemplate : &BuildEntryRowTemplate();
}

RaceStandingsPanel& RaceHudBuilder::BuildStandingsPanel(Transform* parent) {
    SceneObject& root = Root(parent, "RaceStandings");
    RaceStandingsPanel& standings = root.AddComponent<RaceStandingsPanel>();
    // The reduced row is passed explicitly; leaving the argument out would give the standings the
    // full row, with times and totals to refresh at each change of order.
    WireEntryList(standings, &BuildStandingsRowTemplate());
    standings.gapDisplayMode = GapDisplayMode::Time;
    standings.positionDisplayMode = PositionDisplayMode::Ordinal;
    // The names are written only with the colours; rows beyond the field (a second setup) stay hidden.
    standings.updateColors = true;
    standings.disableUnusedEntries = true;
    // Hidden until its first refresh shows it, which a drift race's does not.
    root.SetActive(false);
    return standings;
}

// Sets up the bar and two icon templates. The bar's icon fields refer to objects in the template
// scene, not to icons already placed on the bar.
RaceProgressBar& RaceHudBuilder::BuildProgressBar(Transform* parent) {
    SceneObject& root = Root(parent, "RaceProgressBar");
    // The bar is 600 wide and 24 high, and the icons below are 20 by 20, so an icon centred on it
    // leaves 2 units free above and below. Change the sizes together.
    root.GetComponent<Engine::RectTransform>()->SetSizeDelta({600.0f, 24.0f});
    root.AddComponent<Engine::Image>();
    RaceProgressBar& bar = root.AddComponent<RaceProgressBar>();
    bar.orientation = ProgressBarOrientation::Horizontal;
    Engine::World& world = *Engine::World::Current();
    // Each pair holds an icon's name and the address of the bar's field for it, so the assignment
    // at the end of the loop body writes straight into the bar. The first pass fills playerIcon,
    // the second opponentIcon.
    for (auto [name, icon] : {std::pair{"PlayerProgressIcon", &bar.playerIcon}, std::pair{"OpponentProgressIcon", &bar.opponentIcon}}) {
        SceneObject& go = world.CreateSceneObject(name, &world.TemplateScene());
        go.AddComponent<Engine::RectTransform>().SetSizeDelta({20.0f, 20.0f});
        go.AddComponent<Engine::Image>();
        *icon = &go;
    }
    return bar;
}

// Returns the panel still inactive, unlike BuildRacePanel, so the caller or a later state change
// has to show it.
ReplayPanel& RaceHudBuilder::BuildReplayPanel(Transform* parent) {
    SceneObject& root = Root(parent, "ReplayPanel");
    root.SetActive(false);
    ReplayPanel& panel = root.AddComponent<ReplayPanel>();
    // The timeline, buttons and time labels are all children of this object, so the controls can
    // be hidden through controlPanel while the replay panel itself stays active.
    SceneObject& controls = Child(root.GetTransform(), "Controls");
    Transform& c = controls.GetTransform();
    panel.controlPanel = &controls;
    Engine::Slider& slider = Child(c, "Timeline").AddComponent<Engine::Slider>();
    // Keeps the timeline on whole values, so dragging it cannot leave the replay between two
    // steps.
    slider.SetWholeNumbers(true);
    panel.replaySlider = &slider;
    panel.playButton = MakeButton(c, "Play");
    panel.rewindButton = MakeButton(c, "Rewind");
    panel.fastForwardButton = MakeButton(c, "FastForward");
    panel.changeCameraButton = MakeButton(c, "ChangeCamera");
    panel.nextVehicleButton = MakeButton(c, "NextVehicle");
    panel.prevVehicleButton = MakeButton(c, "PrevVehicle");
    panel.exitButton = MakeButton(c, "Exit");
    panel.currentTimeText = Label(c, "CurrentTime");
    panel.totalTimeText = Label(c, "TotalTime");
    return panel;
}

// Builds the analogue and the digital instruments side by side; nothing here chooses between them.
VehicleHUD& RaceHudBuilder::BuildVehicleHUD(Transform* parent) {
    SceneObject& root = Root(parent, "VehicleHUD");
    VehicleHUD& hud = root.AddComponent<VehicleHUD>();
    Transform& t = root.GetTransform();
    hud.analogTachometer.needle = &Child(t, "TachometerNeedle").GetTransform();
    // Full scale and the needle angle belonging to it are set as a pair: 8000 goes with 270
    // degrees here, and 300 with 270 degrees on the speedometer. Changing just one of the two
    // changes the scale of the dial.
    hud.analogTachometer.maxReading = 8000.0f;
    hud.analogTachometer.maxNeedleAngle = 270.0f;
    hud.analogSpeedometer.needle = &Child(t, "SpeedometerNeedle").GetTransform();
    hud.analogSpeedometer.maxReading = 300.0f;
    hud.analogSpeedometer.maxNeedleAngle = 270.0f;
    hud.digitalTachometer.image = FilledImage(t, "DigitalTachometer");
    hud.nitroBar.image = FilledImage(t, "NitroBar");
    hud.speedText = Label(t, "Speed");
    hud.gearText = Label(t, "Gear");
    hud.rpmText = Label(t, "Rpm");
    hud.speedUnitText = Label(t, "SpeedUnit");
    // TCS and ABS are kept as objects rather than images or texts, so an indicator is switched as
    // a whole.
    hud.tcs = &Child(t, "TCS");
    hud.abs = &Child(t, "ABS");
    hud.throttleBar = FilledImage(t, "Throttle");
    hud.brakeBar = FilledImage(t, "Brake");
    return hud;
}

// Builds three alternative steering layouts and a separate group for the gear buttons. All four
// start inactive inside a root that is activated at the end, so the manager has its references
// before it runs and no layout is visible until one is chosen.
MobileControlsManager& RaceHudBuilder::BuildTouchControls(Transform* parent) {
    // The buttons first, then the wheel and the axes they feed, then whoever reads the actions.
    Engine::ExecutionOrder::Set<MobileTouchButton>(-1020);
    Engine::ExecutionOrder::Set<MobileSteeringWheel>(-1010);
    // Lower numbers run earlier. A press seen by a button at -1020 is there for its axis at -1000
    // in the same frame, and so is the wheel's value from -1010; with the order reversed the input
    // would arrive a frame late.
    Engine::ExecutionOrder::Set<MobileTouchAxis>(-1000);
    SceneObject& root = Root(parent, "TouchControls");
    root.SetActive(false);
    MobileControlsManager& controls = root.AddComponent<MobileControlsManager>();
    // These small builders take the layout as a parameter, so the same code fills each of the
    // layouts and the gear group.
    const auto button = [](Transform& layout, const std::string& name) -> MobileTouchButton* {
        SceneObject& go = Child(layout, name);
        go.AddComponent<Engine::Image>();
        return &go.AddComponent<MobileTouchButton>();
    };
    const auto axis = [](Transform& layout, const std::string& name, InputAction action) -> MobileTouchAxis& {
        MobileTouchAxis& control = Child(layout, name).AddComponent<MobileTouchAxis>();
        control.action = action;
        return control;
    };
    // An axis fed by one button of its own, under the axis.
    const auto pedal = [&](Transform& layout, const std::string& name, InputAction action) {
        // Just the positive side gets a button, so the control goes one way from rest. For
        // "Throttle" the button is named "ThrottleButton" and sits below the axis object, hidden
        // and shown with it.
        MobileTouchAxis& control = axis(layout, name, action);
        control.positiveButton = button(control.GetTransform(), name + "Button");
    };
    // Each layout has its own full set of six pedals, so showing one layout is enough to drive
    // with. Two layouts shown together would give an action such as Throttle two axes at once, so
    // just one should be active.
    const auto layout = [&](const std::string& name) -> Transform& {
        SceneObject& go = Child(root.GetTransform(), name);
        go.SetActive(false);
        Transform& t = go.GetTransform();
        pedal(t, "Throttle", InputAction::Throttle);
        pedal(t, "Brake", InputAction::Brake);
        pedal(t, "Handbrake", InputAction::Handbrake);
        pedal(t, "Nitro", InputAction::Nitro);
        pedal(t, "ChangeCamera", InputAction::ChangeCamera);
        pedal(t, "Pause", InputAction::Pause);
        return t;
    };

    Transform& touch = layout("TouchSteerLayout");
    // Steering needs both directions, so this axis is wired by hand instead of through pedal: left
    // is the negative button and right the positive one.
    MobileTouchAxis& buttons = axis(touch, "Steer", InputAction::Steer);
    buttons.negativeButton = button(buttons.GetTransform(), "SteerLeft");
    buttons.positiveButton = button(buttons.GetTransform(), "SteerRight");
    controls.touchSteerLayout = &touch.GetSceneObject();

    Transform& tilt = layout("TiltSteerLayout");
    // Tilt steering has no buttons; the flag makes the accelerometer the source of the axis.
    axis(tilt, "Steer", InputAction::Steer).useAccelerometer = true;
    controls.tiltSteerLayout = &tilt.GetSceneObject();

    Transform& wheelLayout = layout("WheelSteerLayout");
    MobileTouchAxis& steer = axis(wheelLayout, "Steer", InputAction::Steer);
    // The axis takes its value from outside, here from the wheel that is linked to it through
    // wheel.axis below. Both halves of the link are needed: the flag on the axis and the pointer
    // on the wheel.
    steer.externalInput = true;
    SceneObject& wheelObject = Child(wheelLayout, "SteeringWheel");
    wheelObject.AddComponent<Engine::Image>();
    MobileSteeringWheel& wheel = wheelObject.AddComponent<MobileSteeringWheel>();
    // Refers to the child, not to the wheel's own object, so moving or turning the picture leaves
    // the outer object in place.
    wheel.rectTransform = &Child(wheelObject.GetTransform(), "WheelPicture").GetTransform();
    wheel.axis = &steer;
    controls.wheelSteerLayout = &wheelLayout.GetSceneObject();

    // Kept out of the layouts so that the shift buttons can be combined with any of the three ways
    // of steering, and left out for an automatic gearbox.
    SceneObject& gears = Child(root.GetTransform(), "ManualGears");
    gears.SetActive(false);
    pedal(gears.GetTransform(), "ShiftUp", InputAction::ShiftUp);
    pedal(gears.GetTransform(), "ShiftDown", InputAction::ShiftDown);
    controls.manualTransmissionControls = &gears;
    root.SetActive(true);
    return controls;
}

// Assembles the whole panel tree under an inactive root, one state panel after another, and stores
// each in the manager. A new state panel needs a field in the manager and a place in the list of
// objects hidden at the end.
RacePanelManager& RaceHudBuilder::BuildRacePanelManager(Transform* parent) {
    SceneObject& root = Root(parent, "RacePanelManager");
    root.SetActive(false);
    RacePanelManager& manager = root.AddComponent<RacePanelManager>();
    Transform& t = root.GetTransform();

    SceneObject& pre = Child(t, "PreRacePanel");
    PreRacePanel& preRace = pre.AddComponent<PreRacePanel>();
    preRace.startRaceButton = MakeButton(pre.GetTransform(), "StartRace");
    preRace.exitButton = MakeButton(pre.GetTransform(), "Exit");
    manager.preRacePanel = &preRace;

    manager.racePanel = &BuildRacePanel(&t);
    Transform& race = manager.racePanel->GetTransform();
    // Standings and progress bar become children of the race panel, so they disappear with it and
    // are also among the objects hidden at the finish.
    RaceStandingsPanel& standings = BuildStandingsPanel(&race);
    BuildProgressBar(&race);

    SceneObject& pause = Child(t, "PausePanel");
    PausePanel& pausePanel = pause.AddComponent<PausePanel>();
    pausePanel.resumeButton = MakeButton(pause.GetTransform(), "Resume");
    pausePanel.restartButton = MakeButton(pause.GetTransform(), "Restart");
    pausePanel.watchReplayButton = MakeButton(pause.GetTransform(), "WatchReplay");
    pausePanel.exitButton = MakeButton(pause.GetTransform(), "Exit");
    manager.pausePanel = &pausePanel;

    SceneObject& post = Child(t, "PostRacePanel");
    PostRacePanel& postPanel = post.AddComponent<PostRacePanel>();
    Transform& p = post.GetTransform();
    // The four result blocks (race, championship, time attack, drift) are children of the
    // post-race panel and are left active themselves; for now they are hidden through that panel
    // alone.
    RaceResultsPanel& results = Child(p, "RaceResults").AddComponent<RaceResultsPanel>();
    WireEntryList(results);
    ChampionshipResultsPanel& table = Child(p, "ChampionshipResults").AddComponent<ChampionshipResultsPanel>();
    WireEntryList(table);
    SceneObject& timeAttack = Child(p, "TimeAttackResults");
    TimeAttackResults& timeAttackResults = timeAttack.AddComponent<TimeAttackResults>();
    timeAttackResults.totalTime = Label(timeAttack.GetTransform(), "TotalTime");
    timeAttackResults.goldTargetText = Label(timeAttack.GetTransform(), "Gold");
    timeAttackResults.silverTargetText = Label(timeAttack.GetTransform(), "Silver");
    timeAttackResults.bronzeTargetText = Label(timeAttack.GetTransform(), "Bronze");
    SceneObject& drift = Child(p, "DriftResults");
    DriftResults& driftResults = drift.AddComponent<DriftResults>();
    driftResults.totalPointsText = Label(drift.GetTransform(), "TotalPoints");
    driftResults.bestDriftText = Label(drift.GetTransform(), "BestDrift");
    driftResults.longestDriftText = Label(drift.GetTransform(), "LongestDrift");
    driftResults.goldTargetText = Label(drift.GetTransform(), "Gold");
    driftResults.silverTargetText = Label(drift.GetTransform(), "Silver");
    driftResults.bronzeTargetText = Label(drift.GetTransform(), "Bronze");
    postPanel.continueButton = MakeButton(p, "Continue");
    postPanel.watchReplayButton = MakeButton(p, "WatchReplay");
    postPanel.restartRaceButton = MakeButton(p, "RestartRace");
    postPanel.championshipRoundText = Label(p, "ChampionshipRound");
    manager.postRacePanel = &postPanel;
    // Holds the two lists that show race competitors. The championship table is left out, as its
    // rows come from the championship standings.
    manager.raceEntryPanels.emplace_back(&results);
    manager.raceEntryPanels.emplace_back(&standings);

    manager.replayPanel = &BuildReplayPanel(&t);

    SceneObject& overlay = Child(t, "PauseOverlay");
    // Not to be confused with pausePanel above: that field holds the PausePanel component with its
    // menu buttons, this one a plain overlay object.
    manager._pausePanel = &overlay;
    // The pause button hangs under the manager's root and is not in the list hidden below, so it
    // is there from the start. The close button is a child of the overlay and comes and goes with
    // it.
    manager._pauseButton = MakeButton(t, "PauseButton");
    manager._closeMenuButtonClick = MakeButton(overlay.GetTransform(), "Close");

    SceneObject& dnf = Child(t, "DNFTimer");
    DNFTimerPanel& dnfPanel = dnf.AddComponent<DNFTimerPanel>();
    dnfPanel.text = Label(dnf.GetTransform(), "Text");
    // The manager keeps a list of these timers, so a further one is added with another
    // emplace_back.
    manager.dnfTimerPanels.emplace_back(&dnfPanel);

    // The state panels start hidden; the first state change shows one.
    for (SceneObject* panel : {&pre, &manager.racePanel->GetSceneObject(), &pause, &post,
                              &manager.replayPanel->GetSceneObject(), &overlay, &dnf})
        panel->SetActive(false);
    // Has to come after the loop: with the root switched on first, all the state panels would be
    // active at once before being hidden.
    root.SetActive(true);
    return manager;
}

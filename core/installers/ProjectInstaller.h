#pragma once
// The composition root of the whole run: which long-lived services exist, where each comes from
// and when it is made. The binding methods run in this order; every binding is a singleton.
// Fourteen services come from named templates and are made eagerly (the statistics among them, so
// they load at boot and are saved on pause and quit whatever scene is up), and so is the payment
// service over the session; the save services, the time service and the car installer are made on
// first use; PlayerDataController is made, and its Initialize run, when the container runs its
// initialisations.
#include "engine/content/ServiceInstaller.h"

class ProjectInstaller : public Engine::ServiceInstaller {
public:
    void InstallBindings() override;

private:
    void BindGameSystem();
    void BindGameSession();
    void BindPaymentService();
    void BindSaveSystem();
    void BindSettingSystem();
    void BindIAPSystem();
    void BindAdwellSystem();
    void BindMonetizationSystem();
    void BindLobbySystem();
    void BindLevelSystem();
    void BindPostProcess();
    void BindAchievementSystem();
    void BindStatSystem();
    void BindTimeSystem();
    void BindSceneLoader();
    void BindPaintSystem();
    void BindGameInstaller();
    void BindCarInstaller();
    void BindCarInstallerConfig();
};

/*
 * Passes the component's enabling and disabling on to the camera manager; when no manager is
 * found, both do nothing.
 */
#include "garage/cameras/CameraRotationTemplate.h"

#include "garage/cameras/GarageCameraManager.h"

void CameraRotationTemplate::OnEnable() {
    if (GarageCameraManager* manager = GarageCameraManager::instance()) manager->ApplyTemplate(*this);
}

void CameraRotationTemplate::OnDisable() {
    if (GarageCameraManager* manager = GarageCameraManager::instance()) manager->ResetTransform();
}

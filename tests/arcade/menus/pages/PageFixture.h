/*
 * Builds a page container in which each page is a root object with the page components and a
 * content child that is shown or hidden. Pages open and go back by short lists of numbered steps,
 * which a test may edit after construction and before it opens a page. The accessors turn a page
 * number into the root's components or the content; the number is not checked, so it must be below
 * the count given to the constructor.
 */
#pragma once
// A menu scene with a page container: page roots carrying PageIn, PageOut and PageInit, their
// contents with a canvas group, and the interface gate. Page 0 is shown at start.
#include <string>
#include <vector>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/pages/Pages.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {

struct PageScene {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    Engine::SceneObject& container = world.CreateObject("Pages");
    CanvasMainMenuManager& pages = container.AddComponent<CanvasMainMenuManager>();
    std::vector<Engine::SceneObject*> roots;

    explicit PageScene(int count, bool fade = false) {
        // Left raised, this flag would keep the gate closed to the first request of a test.
        gate.b_IsPageCustomPartInProcess = false;
        pages.objCanvasMainMenuManager = Engine::Ref<Engine::SceneObject>(&container);
        // The tests read the return page from slot 0, so the list must not be empty.
        pages.ComeBackFromPageList.resize(3);
        for (int i = 0; i < count; ++i) {
            auto& r = world.CreateObject("Page" + std::to_string(i));
            r.GetTransform().SetParent(&container.GetTransform());
            auto& content = world.CreateObject("Content" + std::to_string(i));
            content.GetTransform().SetParent(&r.GetTransform());
            content.AddComponent<Engine::CanvasGroup>();
            // Show: hide the current page, then show this one.
            auto& in = r.AddComponent<PageIn>();
            PageStep hide;
            // In PageIn's list operation 1 hides the page being left and 0 shows the new one.
            // PageOut numbers its operations separately.
            hide._whichOperation = 1;
            PageStep show;
            show._whichOperation = 0;
            show.b_EnableFade = fade;
            in.listdisplaynewCanvasSequence.push_back({"Show", {hide, show}});
            // Back: to page 0.
            auto& out = r.AddComponent<PageOut>();
            PageStep back;
            back._whichOperation = 0;
            out.listdisplaynewCanvasSequence.push_back({"Back", {back}});
            r.AddComponent<PageInit>();
            content.SetActive(i == 0);
            // listMenu and roots grow together, so index i means the same page in both.
            pages.listMenu.emplace_back(&content);
            roots.push_back(&r);
        }
        // Gives the new components their first frame before a test uses them.
        world.StepFrame();
    }
    Engine::SceneObject& Content(int page) { return *pages.listMenu[static_cast<std::size_t>(page)].Get(); }
    Engine::CanvasGroup& Group(int page) { return *Content(page).GetComponent<Engine::CanvasGroup>(); }
    PageIn& In(int page) { return *roots[static_cast<std::size_t>(page)]->GetComponent<PageIn>(); }
    PageOut& Out(int page) { return *roots[static_cast<std::size_t>(page)]->GetComponent<PageOut>(); }
    PageInit& Init(int page) { return *roots[static_cast<std::size_t>(page)]->GetComponent<PageInit>(); }
    // Roots are siblings under the container, and a higher index is drawn over a lower one.
    int SiblingIndex(int page) { return roots[static_cast<std::size_t>(page)]->GetTransform().GetSiblingIndex(); }
};

} // namespace Arcade::Testing

/*
 * Exercises the dependency container: what it creates and when, the order of injection and
 * creation, and how lookups pass from a child container to its parent. Bindings are declared
 * first, then Start builds the template-bound services, while plain classes can wait for their
 * first resolve. The services append to a shared event list, which makes the order checkable. A
 * project container that runs its installers once is covered at the end.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::InjectionContainer;
using Engine::SceneObject;
using Events = std::vector<std::string>;

// Services as the game's are shaped: template components with method injection, plain classes
// behind interfaces, one class under several contracts.
struct Paint : Engine::Component {
    // The template builder must set this right after adding the component, because OnCreate uses
    // it without a null check.
    Events* log = nullptr;
    void OnCreate() override { log->push_back("Paint.OnCreate"); }
};

// Depends on Paint and logs from OnCreate whether it had arrived, which exposes any creation that
// runs ahead of injection.
struct Session : Engine::Component, Engine::IInjectable {
    Events* log = nullptr;
    Paint* paint = nullptr;
    void Constructor(Paint& p) {
        paint = &p;
        log->push_back("Session.Constructor");
    }
    // Lets the container call the method named Constructor, with arguments resolved from its
    // parameter types. It is an ordinary method, since the component object already exists by
    // then.
    VANTOR_INJECT_CONSTRUCTOR()
    void OnCreate() override { log->push_back(paint ? "Session.OnCreate with paint" : "Session.OnCreate without paint"); }
};

struct Loader : Engine::Component {
    Events* log = nullptr;
    void OnCreate() override { log->push_back("Loader.OnCreate"); }
};

struct Stand : Engine::Component, Engine::IInjectable {
    Session* session = nullptr;
    Loader* loader = nullptr;
    void Constructor(Session& s, Loader& l) {
        session = &s;
        loader = &l;
    }
    VANTOR_INJECT_CONSTRUCTOR()
};

struct ITime {
    virtual ~ITime() = default;
    virtual int Now() = 0;
};
struct Clock : ITime {
    // Static, so the count carries over between tests. A test that relies on it has to reset it
    // first.
    static inline int made = 0;
    Clock() { ++made; }
    int Now() override { return 42; }
};

struct ISave {
    virtual ~ISave() = default;
};
struct ILoad {
    virtual ~ILoad() = default;
};
// One class behind two interfaces, with a startup hook besides. Its dependencies come through a
// real constructor, and the argument list names them in the order of the constructor's parameters.
struct Controller : ISave, ILoad, Engine::IStartable {
    using ConstructorArgs = Engine::InjectArgs<ITime, Session>;
    Controller(ITime& t, Session& s) : time(&t), session(&s) {}
    void Initialize() override {
        ++initialized;
        // Writes to the log through the injected session, so the session must already have been
        // built by its template.
        session->log->push_back("Controller.Initialize");
    }
    ITime* time;
    Session* session;
    int initialized = 0;
};

// Receives its dependencies straight into the listed fields. It shares its name with an engine
// class, which is why the installer further down spells out the Engine qualifier.
struct ServiceInstaller : Engine::IInjectable {
    Session* session = nullptr;
    ITime* time = nullptr;
    VANTOR_INJECT_FIELDS(session, time)
};

// Its constructor asks for another object of the same type, so it can never be resolved.
struct Needy {
    using ConstructorArgs = Engine::InjectArgs<Needy>;
    explicit Needy(Needy&) {}
};

class DiFixture : public ::testing::Test {
protected:
    DiFixture() : content(world.GetWorld()), container(world.GetWorld(), &content) {
        auto& reg = content.Registry();
        reg.RegisterTemplate("PaintSystem", [this](SceneObject& root) { root.AddComponent<Paint>().log = &events; });
        reg.RegisterTemplate("GameSession", [this](SceneObject& root) { root.AddComponent<Session>().log = &events; });
        reg.RegisterTemplate("SceneLoader", [this](SceneObject& root) { root.AddComponent<Loader>().log = &events; });
        reg.RegisterTemplate("Stand", [](SceneObject& root) {
            // The component sits on a child object and not on the root, so it is injected only if
            // the container walks the whole tree.
            auto& child = root.GetWorld().CreateSceneObject("Seat", &root.GetScene());
            child.GetTransform().SetParent(&root.GetTransform());
            child.AddComponent<Stand>();
        });
    }

    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    InjectionContainer container;
    Events events;
};

TEST_F(DiFixture, EagerTemplatesAreMadeInOrderInjectedBeforeAwakeAndKeptAcrossScenes) {
    container.BindFromTemplate<Session>("GameSession");
    // By the time this binding's turn comes, the session has already pulled Paint in. The existing
    // object is reused, which is why three bindings give exactly three created objects.
    container.BindFromTemplate<Paint>("PaintSystem");
    container.BindFromTemplate<Loader>("SceneLoader");
    container.Start();

    // The session needs paint: paint is made (and created) first, within the session's injection.
    EXPECT_EQ(events, (Events{"Paint.OnCreate", "Session.Constructor", "Session.OnCreate with paint", "Loader.OnCreate"}));
    Session& session = container.Resolve<Session>();
    EXPECT_EQ(&session, &container.Resolve<Session>());
    EXPECT_EQ(session.paint, &container.Resolve<Paint>());
    EXPECT_EQ(&session.GetSceneObject().GetScene(), &world.GetWorld().PersistentScene());
    EXPECT_EQ(container.CreatedCount(), 3u);
}

TEST_F(DiFixture, LazyInterfaceIsMadeOnFirstResolveOnly) {
    Clock::made = 0;
    // Unlike the template bindings, this one is not built by Start. The first resolve makes the
    // clock and the second returns the same one, so the counter goes from 0 to 1.
    container.Bind<ITime, Clock>().Shared();
    container.Start();
    EXPECT_EQ(Clock::made, 0);
    ITime& first = container.Resolve<ITime>();
    ITime& second = container.Resolve<ITime>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Now(), 42);
    EXPECT_EQ(Clock::made, 1);
}

TEST_F(DiFixture, SelfAndInterfacesAreOneObjectInitializedOnceAtStart) {
    container.BindFromTemplate<Paint>("PaintSystem");
    container.BindFromTemplate<Session>("GameSession");
    container.Bind<ITime, Clock>().Shared();
    // All three contracts lead to one shared object. Start also initialises it, although nothing
    // has resolved it yet.
    container.BindWithInterfaces<Controller, ISave, ILoad>().Shared();
    container.Start();
    container.RunInitializations(); // a second run initialises nothing again

    Controller& self = container.Resolve<Controller>();
    // The casts are needed because each interface is a separate base within the object and may lie
    // at a different address.
    EXPECT_EQ(static_cast<ISave*>(&self), &container.Resolve<ISave>());
    EXPECT_EQ(static_cast<ILoad*>(&self), &container.Resolve<ILoad>());
    EXPECT_EQ(self.initialized, 1);
    EXPECT_EQ(self.session, &container.Resolve<Session>());
    EXPECT_EQ(events.back(), "Controller.Initialize"); // after the eager singletons' creation
}

TEST_F(DiFixture, ConstructorInjectionWithTwoArgumentsIntoATemplateTree) {
    container.BindFromTemplate<Paint>("PaintSystem");
    container.BindFromTemplate<Session>("GameSession");
    container.BindFromTemplate<Loader>("SceneLoader");
    container.Start();
    SceneObject& stand = container.InstantiateTemplate("Stand");
    Stand* seat = stand.GetComponentInChildren<Stand>();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->session, &container.Resolve<Session>());
    EXPECT_EQ(seat->loader, &container.Resolve<Loader>());
    // Instances made on request go to the active scene, whereas services bound from templates live
    // in the persistent one.
    EXPECT_EQ(&stand.GetScene(), &world.GetWorld().ActiveScene());

    // Injecting an existing tree, inactive objects included.
    auto& inactive = world.CreateObject("Inactive");
    inactive.SetActive(false);
    // Added by hand, so its pointers stay null until the container is told to inject the tree.
    Stand& late = inactive.AddComponent<Stand>();
    container.InjectSceneObject(inactive);
    EXPECT_EQ(late.loader, &container.Resolve<Loader>());
}

TEST_F(DiFixture, FieldInjectionInstancesResourcesAndSceneLookups) {
    Paint given;
    given.log = &events;
    container.BindFromTemplate<Paint>("PaintSystem");
    container.BindFromTemplate<Session>("GameSession");
    container.Bind<ITime, Clock>().Shared();
    container.Start();

    ServiceInstaller target;
    container.Inject(target);
    EXPECT_EQ(target.session, &container.Resolve<Session>());
    EXPECT_EQ(target.time, &container.Resolve<ITime>());

    // The child looks in its own bindings first and falls back to its parent, but a binding added
    // to the child does not show up in the parent.
    InjectionContainer child(world.GetWorld(), &content, &container);
    child.BindFromScene<Loader>();
    EXPECT_THROW(child.Resolve<Loader>(), Engine::ResolveException); // nothing in the scenes yet
    auto& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    Loader& inScene = hidden.AddComponent<Loader>();
    // The earlier failure was not remembered: the search runs again and finds the component, even
    // on an inactive object.
    EXPECT_EQ(&child.Resolve<Loader>(), &inScene);
    // The one found goes with its scene object; the binding looks again instead of dangling.
    world.GetWorld().DestroyImmediate(&hidden);
    EXPECT_THROW(child.Resolve<Loader>(), Engine::ResolveException);

    EXPECT_EQ(&child.Resolve<Session>(), &container.Resolve<Session>()); // inherited
    EXPECT_FALSE(container.HasBinding<Loader>());
}

TEST_F(DiFixture, UnresolvableTypesRaiseAnErrorNamingTheType) {
    try {
        container.Resolve<ITime>();
        FAIL() << "expected a ResolveException";
    } catch (const Engine::ResolveException& e) {
        EXPECT_NE(std::string(e.what()).find("ITime"), std::string::npos);
        EXPECT_NE(e.TypeName().find("ITime"), std::string::npos);
    }
    // The quiet variant reports a missing binding as null and does not throw.
    EXPECT_EQ(container.TryResolve<ITime>(), nullptr);

    // Binding a type that needs itself is accepted. Resolving it ends in an exception instead of
    // endless recursion.
    container.Bind<Needy>().Shared();
    EXPECT_THROW(container.Resolve<Needy>(), Engine::ResolveException); // needs itself

    // An unknown template name is not noticed when binding, and surfaces when Start tries to build
    // it.
    container.BindFromTemplate<Loader>("NoSuchTemplate");
    EXPECT_THROW(container.Start(), Engine::ResolveException);
    EXPECT_THROW(container.Bind<Needy>(), Engine::InvalidOperationException); // bound twice
}

struct MainInstaller : Engine::ServiceInstaller {
    void InstallBindings() override {
        Container().BindFromTemplate<Paint>("PaintSystem");
        Container().BindFromTemplate<Session>("GameSession");
    }
};

TEST_F(DiFixture, ProjectContainerInstallsOnce) {
    Engine::ProjectContainer project(world.GetWorld(), content);
    project.AddInstaller<MainInstaller>();
    EXPECT_FALSE(project.IsInstalled());
    InjectionContainer& c = project.EnsureInstalled();
    // The second call must not run the installer again, as that would bind the same types twice.
    // The count stays at 2, one for each bound template.
    project.EnsureInstalled();
    EXPECT_TRUE(project.IsInstalled());
    EXPECT_EQ(c.CreatedCount(), 2u);
    EXPECT_THROW(c.Resolve<ITime>(), Engine::ResolveException);
}

} // namespace

#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/TemplateLibrary.h"

Scene::Scene(const ComponentRegistry& registry, SceneSettings settings)
    : m_registry(registry),
      m_settings(std::move(settings)),
      m_templates(std::make_unique<TemplateLibrary>(registry, m_settings.resourcesDir)) {}

Scene::~Scene() {
    m_tearingDown = true;
    // Everything is doomed: what an OnDestroy shows or adds is never woken.
    for (const auto& object : m_objects) object->m_destroyed = true;
    // Every awoken component hears of its end while the whole scene still exists.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        for (size_t k = 0; k < object.m_components.size(); ++k) {
            Component& c = *object.m_components[k];
            if (c.m_awoken) c.OnDestroy();
        }
    }
    m_pendingStart.clear();
    m_frameList.clear();
    m_fixedList.clear();
    m_roots.clear();
    m_objects.clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& ref = *object;
    ref.m_index = m_objects.size();
    ref.m_poseStep = m_fixedSteps;
    m_objects.push_back(std::move(object));
    ref.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(&ref);
    if (parent) {
        ref.m_activeInHierarchy = parent->m_activeInHierarchy;
        ref.m_destroyed = parent->m_destroyed;
    }
    return ref;
}

GameObject* Scene::Instantiate(std::string_view templatePath, GameObject* parent) {
    if (m_tearingDown) return nullptr;
    ++m_awakeSuspended;
    GameObject* root = m_templates->Build(*this, templatePath, parent);
    --m_awakeSuspended;
    if (root) AwakeTree(*root);
    return root;
}

bool Scene::HasTemplate(std::string_view templatePath) const {
    return m_templates->Exists(templatePath);
}

bool Scene::CheckTemplate(std::string_view templatePath) {
    ++m_awakeSuspended;
    GameObject* root = m_templates->Build(*this, templatePath, nullptr);
    --m_awakeSuspended;
    if (root) Discard(*root);
    return root != nullptr;
}

void Scene::Discard(GameObject& object) {
    Delete(object);
}

void Scene::Destroy(GameObject& object) {
    if (m_tearingDown || object.m_destroyed) return;
    MarkDestroyed(object);
    m_destroyQueue.push_back(&object);
}

void Scene::MarkDestroyed(GameObject& object) {
    object.m_destroyed = true;
    object.NotePlacement();
    for (GameObject* child : object.m_children) MarkDestroyed(*child);
}

void Scene::OnReparented(GameObject& object) {
    if (object.m_parent && object.m_parent->m_destroyed) {
        // It goes with its new parent, and so does everything under it.
        MarkDestroyed(object);
        return;
    }
    // A doomed object moved out of a doomed tree stays doomed: it must still be deleted, and
    // heard of, at the end of the tick.
    if (object.m_destroyed && std::find(m_destroyQueue.begin(), m_destroyQueue.end(), &object) ==
                                  m_destroyQueue.end())
        m_destroyQueue.push_back(&object);
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* root : m_roots)
        if (!root->m_destroyed && root->m_name == name) return root;
    return nullptr;
}

void Scene::FixedTick() {
    ++m_fixedSteps;
    m_time = static_cast<float>(static_cast<double>(m_fixedSteps) * m_settings.fixedStep);
    m_deltaTime = m_settings.fixedStep;
    RunStarts();
    RunTick(m_fixedList, &Component::FixedUpdate);
    for (const auto& system : m_systems) system->Step(m_settings.fixedStep);
    FlushDestroyed();
}

void Scene::FrameTick(float seconds, float sinceFixed) {
    m_time =
        static_cast<float>(static_cast<double>(m_fixedSteps) * m_settings.fixedStep + sinceFixed);
    m_deltaTime = seconds;
    RunStarts();
    RunTick(m_frameList, &Component::Update);
    FlushDestroyed();
}

void Scene::SendContact(GameObject& receiver, const GameObject& other,
                        const std::function<void(Component&)>& hook) {
    auto& components = receiver.m_components;
    for (size_t i = 0; i < components.size(); ++i) {
        if (!receiver.m_activeInHierarchy || receiver.m_destroyed || other.m_destroyed) return;
        if (components[i]->m_awoken) hook(*components[i]);
    }
}

void Scene::SendApplicationPause(bool paused) {
    for (size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        for (size_t k = 0; k < object.m_components.size(); ++k) {
            Component& c = *object.m_components[k];
            if (c.m_awoken && Live(c)) c.OnApplicationPause(paused);
        }
    }
}

void Scene::TakePlacementChanges(std::vector<GameObject*>& out) {
    out.clear();
    out.swap(m_placementChanges);
    for (GameObject* object : out) object->m_placementNoted = false;
}

void Scene::OnAttached(Component& component) {
    GameObject& owner = component.GetGameObject();
    if (m_awakeSuspended == 0 && owner.m_activeInHierarchy && !owner.m_destroyed) {
        component.m_awoken = true;
        component.Awake();
        m_pendingStart.push_back(&component);
    }
}

void Scene::AwakeTree(GameObject& object) {
    if (m_awakeSuspended > 0) return;
    if (!object.m_activeInHierarchy || object.m_destroyed) return;
    // Indexes, not iterators: an Awake may add components or children.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_awoken) continue;
        c.m_awoken = true;
        c.Awake();
        m_pendingStart.push_back(&c);
    }
    for (size_t i = 0; i < object.m_children.size(); ++i) AwakeTree(*object.m_children[i]);
}

bool Scene::Live(const Component& c) {
    const GameObject& owner = c.GetGameObject();
    return owner.m_activeInHierarchy && !owner.m_destroyed;
}

void Scene::RunStarts() {
    if (m_pendingStart.empty()) return;
    // The lists keep their memory from tick to tick: in play, objects are made in most ticks.
    m_startBatch.swap(m_pendingStart);
    m_startWaiting.clear();
    for (Component* c : m_startBatch) {
        if (c->GetGameObject().m_destroyed) continue;
        if (!c->GetGameObject().m_activeInHierarchy) {
            m_startWaiting.push_back(c);
            continue;
        }
        c->m_started = true;
        c->Start();
        if (c->m_ticks & Component::kFrame) m_frameList.push_back(c);
        if (c->m_ticks & Component::kFixed) m_fixedList.push_back(c);
    }
    m_startBatch.clear();
    // Components awoken by these Starts wait for the next tick, after the ones still inactive.
    m_startWaiting.insert(m_startWaiting.end(), m_pendingStart.begin(), m_pendingStart.end());
    m_pendingStart.swap(m_startWaiting);
}

void Scene::RunTick(std::vector<Component*>& list, void (Component::*hook)()) {
    // Lists only grow in RunStarts and only shrink in FlushDestroyed, so indexes stay valid here.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (Live(*c)) (c->*hook)();
    }
}

void Scene::FlushDestroyed() {
    while (!m_destroyQueue.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(m_destroyQueue);
        // A queued object under another queued object goes with it.
        std::erase_if(batch, [](GameObject* o) {
            for (GameObject* p = o->m_parent; p; p = p->m_parent)
                if (p->m_destroyed) return true;
            return false;
        });
        struct Notify {
            static void Tree(GameObject& o) {
                for (size_t i = 0; i < o.m_components.size(); ++i) {
                    Component& c = *o.m_components[i];
                    if (c.m_awoken) c.OnDestroy();
                }
                for (size_t i = 0; i < o.m_children.size(); ++i) Tree(*o.m_children[i]);
            }
        };
        for (GameObject* o : batch) Notify::Tree(*o);
        // Whatever an OnDestroy hung under a dying tree dies with it: nothing that is about to
        // be deleted may stay in a list.
        for (GameObject* o : batch) MarkDestroyed(*o);
        auto dead = [](Component* c) { return c->GetGameObject().m_destroyed; };
        std::erase_if(m_pendingStart, dead);
        std::erase_if(m_frameList, dead);
        std::erase_if(m_fixedList, dead);
        for (GameObject* o : batch) Delete(*o);
    }
}

void Scene::Delete(GameObject& object) {
    while (!object.m_children.empty()) Delete(*object.m_children.back());
    std::erase(m_destroyQueue, &object);
    if (object.m_placementNoted) std::erase(m_placementChanges, &object);
    auto& siblings = object.m_parent ? object.m_parent->m_children : m_roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), &object));
    // Swap-remove keeps deletion O(1) in the object list.
    const size_t index = object.m_index;
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_index = index;
    m_objects.pop_back();
}

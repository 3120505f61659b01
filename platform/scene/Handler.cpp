/*
 * Turns a template's description of a component method into a callable Handler. Type and method
 * names are checked against the registry at once, but the target is bound in a callback given to
 * ResolveLater, so the Handler stays empty until that runs.
 */
#include "platform/scene/Handler.h"

#include "platform/scene/ComponentRegistry.h"

void FieldCodec<Handler>::Read(const FieldReader& r, Handler& out) {
    out = Handler();
    if (r.IsNull()) return;
    const std::string path = r.Member("target").RefPath();
    const std::string typeName = r.Member("component").String();
    const std::string methodName = r.Member("method").String();
    const ComponentType* type = r.Context().Registry().Find(typeName);
    if (!type) throw TemplateError("unknown component type '" + typeName + "'");
    const MethodInfo* method = type->FindMethod(methodName);
    if (!method) throw TemplateError("'" + typeName + "' has no handler '" + methodName + "'");
    // The callback writes through a reference, so out must stay at the same address until then.
    r.Context().ResolveLater(path, [&out, type, method](GameObject& target) {
        Component* component = type->findOn(target);
        if (!component)
            throw TemplateError("object '" + target.Name() + "' has no '" + type->name + "'");
        // Expiry is tested first, since a deleted component must not be dereferenced.
        out = Handler([call = method->call, component, life = component->Lifetime()] {
            // The target may have been destroyed apart from the button.
            if (life.expired() || component->GetGameObject().IsDestroyed()) return;
            call(*component);
        });
    });
}

/*
 * Keeps two process-wide registries, one of compute kernels grouped by program and one of blit
 * functions by shader name. A compute instance holds its name, bindings and dispatch count, and
 * looks its kernels up again on each search or dispatch. A caller registers a program, finds an
 * instance, binds its inputs and then dispatches by kernel index; the kernel reads the bindings
 * and returns the function run per thread.
 */
#include "engine/render/GpuPrograms.h"

#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {
struct KernelEntry {
    std::string name;
    ComputeProgram::GroupSize group;
    ComputeProgram::Kernel body;
};

std::map<std::string, std::vector<KernelEntry>, std::less<>>& ComputeRegistry() {
    // Built on first use, so code that registers during static initialisation finds it ready.
    static std::map<std::string, std::vector<KernelEntry>, std::less<>> registry;
    return registry;
}

std::map<std::string, BlitPrograms::Program, std::less<>>& BlitRegistry() {
    static std::map<std::string, BlitPrograms::Program, std::less<>> registry;
    return registry;
}
} // namespace

void ComputeProgram::Register(const std::string& program, const std::string& kernel, GroupSize group, Kernel body) {
    auto& kernels = ComputeRegistry()[program];
    for (KernelEntry& entry : kernels)
        if (entry.name == kernel) {
            // Replacing in place keeps the kernel's index, so indices callers already got from
            // FindKernel stay right.
            entry = {kernel, group, std::move(body)};
            return;
        }
    kernels.push_back({kernel, group, std::move(body)});
}

void ComputeProgram::Unregister(const std::string& program) { ComputeRegistry().erase(program); }

std::unique_ptr<ComputeProgram> ComputeProgram::Find(const std::string& program) {
    if (ComputeRegistry().find(program) == ComputeRegistry().end()) return nullptr;
    return std::make_unique<ComputeProgram>(program);
}

int ComputeProgram::FindKernel(std::string_view kernel) const {
    // Looked up by name each time: once the program is unregistered, an existing instance finds no
    // kernels and its dispatches fail.
    const auto it = ComputeRegistry().find(name_);
    if (it == ComputeRegistry().end()) return -1;
    for (std::size_t i = 0; i < it->second.size(); ++i)
        if (it->second[i].name == kernel) return static_cast<int>(i);
    return -1;
}

int ComputeProgram::GetInt(const std::string& name) const {
    const auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void ComputeProgram::SetTexture(int kernel, const std::string& name, std::shared_ptr<Texture> texture) {
    (void)kernel; // one binding table per program instance
    textures_[name] = std::move(texture);
}

Texture* ComputeProgram::GetTexture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

RenderTexture* ComputeProgram::GetTarget(const std::string& name) const {
    // Null both for an unbound name and for a texture that is not a render target.
    return dynamic_cast<RenderTexture*>(GetTexture(name));
}

std::vector<float>* ComputeProgram::GetBuffer(const std::string& name) const {
    const auto it = buffers_.find(name);
    // The pointer is only borrowed, so the caller's vector must outlive every dispatch that uses
    // it.
    return it == buffers_.end() ? nullptr : it->second;
}

bool ComputeProgram::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    const auto it = ComputeRegistry().find(name_);
    if (it == ComputeRegistry().end() || kernel < 0 || kernel >= static_cast<int>(it->second.size())) {
        Debug::LogError("[ComputeProgram] " + name_ + ": no kernel " + std::to_string(kernel) + " to dispatch");
        return false;
    }
    for (const auto& [name, texture] : textures_) {
        const auto* target = dynamic_cast<const RenderTexture*>(texture.get());
        // Every bound render target is checked, whether or not this kernel uses it; plain textures
        // and null bindings pass.
        if (target != nullptr && !target->RandomWrite()) {
            Debug::LogError("[ComputeProgram] " + name_ + ": target \"" + name + "\" has no random write");
            return false;
        }
    }
    // A copy, so the group size and body stay valid even if the kernel changes the registry while
    // it runs.
    const KernelEntry entry = it->second[static_cast<std::size_t>(kernel)];
    // Runs once per dispatch, before the threads; bindings the body captures here serve them all.
    const Thread thread = entry.body(*this);
    // Threads run one after another, x fastest. With group size 8, group 3 and thread 5 give x =
    // 29. A group count of 0 runs no thread but still counts as a successful dispatch.
    for (int gz = 0; gz < groupsZ; ++gz)
        for (int gy = 0; gy < groupsY; ++gy)
            for (int gx = 0; gx < groupsX; ++gx)
                for (int tz = 0; tz < entry.group.z; ++tz)
                    for (int ty = 0; ty < entry.group.y; ++ty)
                        for (int tx = 0; tx < entry.group.x; ++tx)
                            thread(gx * entry.group.x + tx, gy * entry.group.y + ty, gz * entry.group.z + tz);
    ++dispatches_;
    return true;
}

void BlitPrograms::Register(const std::string& shader, Program program) { BlitRegistry()[shader] = std::move(program); }
void BlitPrograms::Unregister(const std::string& shader) { BlitRegistry().erase(shader); }
bool BlitPrograms::Has(const std::string& shader) { return BlitRegistry().find(shader) != BlitRegistry().end(); }

void Graphics::Blit(const PixelTexture& source, RenderTexture& target) { target.Blit(source); }

bool Graphics::Blit(const PixelTexture& source, RenderTexture& target, const Material& material) {
    const auto it = BlitRegistry().find(material.Shader());
    if (it == BlitRegistry().end()) {
        Debug::LogError("[Graphics] No blit program for shader \"" + material.Shader() + "\"");
        return false;
    }
    // The program returns nothing, so true means that it ran, not that it drew something.
    it->second(source, material, target);
    return true;
}

} // namespace Engine

#pragma once
// Programs of the graphics device, run here on the processor: a compute program is a set of named
// kernels, each a registered function called once per thread of a dispatch; a blit program is a
// registered function that draws a source picture through a material into a render target. Both
// are found by name, as a build of the game finds its shader assets, so a program that was never
// registered is simply missing and callers take their processor path.
//
//   ComputeProgram::Register("Combiner", "Main", {8, 8}, [](const ComputeProgram& p) {
//       RenderTexture* out = p.GetTarget("Result");     // bindings read once per dispatch
//       return [out](int x, int y, int z) { ... };       // then called once per thread
//   });
//   auto program = ComputeProgram::Find("Combiner");
//   int k = program->FindKernel("Main");
//   program->SetInt("_Count", 2); program->SetTexture(k, "Result", target); program->Dispatch(k, 4, 4, 1);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Material;
class PixelTexture;
class RenderTexture;
class Texture;

class ComputeProgram;

class ComputeProgram {
public:
    // The body of one thread, given its id over the whole dispatch.
    using Thread = std::function<void(int x, int y, int z)>;
    // Reads the program's bindings at a dispatch and gives the thread body.
    using Kernel = std::function<Thread(const ComputeProgram&)>;
    struct GroupSize {
        int x = 8, y = 8, z = 1;
    };

    explicit ComputeProgram(std::string name) : name_(std::move(name)) {}

    // Adds (or replaces) kernel `kernel` of program `program` in the device's registry.
    static void Register(const std::string& program, const std::string& kernel, GroupSize group, Kernel body);
    static void Unregister(const std::string& program);
    // A fresh instance of a registered program (its own bindings), or null when none is registered.
    static std::unique_ptr<ComputeProgram> Find(const std::string& program);

    const std::string& Name() const { return name_; }
    // -1 when the program has no kernel of that name.
    int FindKernel(std::string_view kernel) const;

    void SetInt(const std::string& name, int value) { ints_[name] = value; }
    int GetInt(const std::string& name) const;
    void SetTexture(int kernel, const std::string& name, std::shared_ptr<Texture> texture);
    // Null when nothing is bound under that name.
    Texture* GetTexture(const std::string& name) const;
    RenderTexture* GetTarget(const std::string& name) const;
    // A float buffer the kernels read and write, bound by the caller who owns it.
    void SetBuffer(const std::string& name, std::vector<float>* buffer) { buffers_[name] = buffer; }
    std::vector<float>* GetBuffer(const std::string& name) const;

    // Runs the kernel on groupsX × groupsY × groupsZ groups of its group size. False (with an error)
    // for an unknown kernel or a target bound without random write.
    bool Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
    int DispatchCount() const { return dispatches_; }

private:
    std::string name_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::vector<float>*, std::less<>> buffers_;
    int dispatches_ = 0;
};

// Blit programs by shader name: draw `source` through `material` into `target`.
class BlitPrograms {
public:
    using Program = std::function<void(const PixelTexture& source, const Material& material, RenderTexture& target)>;
    static void Register(const std::string& shader, Program program);
    static void Unregister(const std::string& shader);
    static bool Has(const std::string& shader);
};

class Graphics {
public:
    // Nearest-neighbour copy scaled to the target.
    static void Blit(const PixelTexture& source, RenderTexture& target);
    // Through the program of the material's shader. False (with an error, target untouched) when no
    // program of that shader is registered.
    static bool Blit(const PixelTexture& source, RenderTexture& target, const Material& material);
};

} // namespace Engine

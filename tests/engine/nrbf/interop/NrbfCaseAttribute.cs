// Marks a static method that builds the object graph of one named interop case.
using System;

[AttributeUsage(AttributeTargets.Method)]
public sealed class NrbfCaseAttribute : Attribute
{
    public NrbfCaseAttribute(string name) { Name = name; }
    public string Name { get; private set; }
}

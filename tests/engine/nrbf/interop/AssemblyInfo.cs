// The game's library name and version, as the saves record them.
[assembly: System.Reflection.AssemblyVersion("1.0.0.0")]

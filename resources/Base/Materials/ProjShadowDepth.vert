#version 330

// Casters into the depth texture: the depth of every point as the shadow
// camera sees it, 0 at its near plane and 1 at its far plane. SKINNING blends
// up to four bones per vertex.

#ifdef SKINNING
// 60 bones of three rows; a plain number, which the engine's uniform reader understands.
uniform vec4 worldMatrix3x4Array[180];
uniform mat4 viewProj;
in vec4 blendIndices;
in vec4 blendWeights;
#else
uniform mat4 worldViewProj;
#endif

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out float depth;

void main()
{
#ifdef SKINNING
    vec3 blended = vec3(0.0);
    // Meshes with fewer than four weights a vertex leave the rest of the
    // attribute at (0, 0, 1): the weights add up to 1, so the last is what the others leave.
    vec4 weights = vec4(blendWeights.xyz, 1.0 - blendWeights.x - blendWeights.y - blendWeights.z);
    for (int i = 0; i < 4; ++i)
    {
        int bone = int(blendIndices[i]) * 3;
        mat4 transform = transpose(mat4(worldMatrix3x4Array[bone], worldMatrix3x4Array[bone + 1],
                                        worldMatrix3x4Array[bone + 2], vec4(0.0, 0.0, 0.0, 1.0)));
        blended += (transform * vertex).xyz * weights[i];
    }
    gl_Position = viewProj * vec4(blended, 1.0);
#else
    gl_Position = worldViewProj * vertex;
#endif
    depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
    texCoord = uv0;
}

#version 330

// Skinned on the GPU: up to four bones per vertex (world matrices, three rows each).

// 80 bones of three rows; a plain number, which the engine's uniform reader understands.
uniform vec4 worldMatrix3x4Array[240];
uniform mat4 viewProj;

in vec4 vertex;
in vec3 normal;
in vec4 blendIndices;
in vec4 blendWeights;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldPosition;
out vec3 worldNormal;
#ifdef USE_LIGHT_MASK
// The width of the scene: the units' colour picture lies over the whole of it,
// seen from above, so a unit takes the colour of where it stands; 0 (unset)
// keeps the unit's own texture coordinates.
uniform float SceneSize;
out vec2 lightMaskCoord;
#endif

void main()
{
    vec3 position = vec3(0.0);
    vec3 turned = vec3(0.0);
    // Meshes with fewer than four weights a vertex leave the rest of the
    // attribute at (0, 0, 1): the weights add up to 1, so the last is what the others leave.
    vec4 weights = vec4(blendWeights.xyz, 1.0 - blendWeights.x - blendWeights.y - blendWeights.z);
    for (int i = 0; i < 4; ++i)
    {
        int bone = int(blendIndices[i]) * 3;
        mat4 transform = transpose(mat4(worldMatrix3x4Array[bone], worldMatrix3x4Array[bone + 1],
                                        worldMatrix3x4Array[bone + 2], vec4(0.0, 0.0, 0.0, 1.0)));
        position += (transform * vertex).xyz * weights[i];
        turned += mat3(transform) * normal * weights[i];
    }
    gl_Position = viewProj * vec4(position, 1.0);
    worldPosition = position;
    worldNormal = turned;
    texCoord = uv0;
#ifdef USE_LIGHT_MASK
    lightMaskCoord = SceneSize > 0.0 ? position.xy / SceneSize + 0.5 : uv0;
#endif
}

#version 330

// The depth and its square (for soft edges); the caster's texture cuts its
// shape out where its alpha is low (leaves, fences).

uniform sampler2D diffuseMap;

in vec2 texCoord;
in float depth;

out vec4 fragColour;

void main()
{
    if (texture(diffuseMap, texCoord).a < 0.5)
        discard;
    fragColour = vec4(depth, depth * depth, 0.0, 1.0);
}

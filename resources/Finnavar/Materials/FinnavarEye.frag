#version 330

// A shark's eye on the unit vertex program: its picture darkened to a
// nearly black globe, a wet glint where it faces the light from the surface
// and the caustic pattern playing over it.
uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;

in vec2 texCoord;
in vec2 causticCoord;
in float light;

out vec4 fragColour;

void main()
{
    vec3 globe = texture(diffuseMap, texCoord).rgb * 0.15 * light;
    float glint = pow(clamp((light - 0.55) / 0.45, 0.0, 1.0), 6.0);
    float caustic = texture(projectionMap, causticCoord).r;
    fragColour = vec4(globe + vec3(0.6 * glint) + vec3(0.15 * caustic * light), 1.0);
}

#version 330

// A shark's eye on the unit vertex program: its picture darkened to a
// nearly black globe, a wet glint where it faces the light from the surface
// and the caustic pattern playing over it, in the fog like the skin around it.
uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;
uniform vec4 custom_ambient;
uniform vec4 fogColour;

in vec2 texCoord;
in vec2 causticCoord;
in float light;
in float fogAmount;

out vec4 fragColour;

void main()
{
    vec3 globe = texture(diffuseMap, texCoord).rgb * 0.15 * (light + custom_ambient.rgb);
    float glint = pow(clamp((light - 0.55) / 0.45, 0.0, 1.0), 6.0);
    float caustic = texture(projectionMap, causticCoord).r;
    vec3 eye = globe + vec3(0.6 * glint) + vec3(0.15 * caustic * light);
    fragColour = vec4(mix(eye, fogColour.rgb, fogAmount), 1.0);
}
